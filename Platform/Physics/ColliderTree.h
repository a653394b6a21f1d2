#pragma once

#include <cstdint>
#include <vector>

#include "Core/Math.h"

namespace engine {

// World boxes of colliders, by id, in a bounding-volume hierarchy. The tree is built top-down
// over every item's box grown by a small margin; an item that leaves its grown box, and every
// new item, waits in a short loose list that queries test one by one. The tree is built again
// once that list or the count of removed items grows, so scenery that stays put costs one
// build and whatever moves costs a test per query.
//
// A query also keeps what lies in a wider region around it, and a later query inside a kept
// region reads that short list instead of walking the tree: a mover asks about the same few
// metres several times a frame, frame after frame. Every change to an item keeps each region's
// list what a walk of the region would find, in the order the walk meets them, so a query
// answers the same, in the same order, from a region or from the tree.
class ColliderTree {
public:
    static constexpr size_t kRegions = 4;
    // How far a kept region reaches beyond the query that made it.
    static constexpr float kRegionMargin = 1.0f;
    // A query wider than this walks the tree: a region around it would hold too much to keep up
    // to date on every change.
    static constexpr float kRegionMaxSpan = 8.0f;

    explicit ColliderTree(size_t regions = kRegions);

    void Insert(int id, const Vector3& min, const Vector3& max);
    void Update(int id, const Vector3& min, const Vector3& max);
    void Remove(int id);

    // Calls visit(id) for every item whose box meets [min, max]; visit returns false to stop.
    // visit must not change the tree.
    template <class F>
    void Query(const Vector3& min, const Vector3& max, F&& visit);

    // Calls visit(id) for every item whose box the segment from `origin` along `direction` for
    // `maxDistance` meets; visit may shorten `maxDistance` (to the nearest hit so far) or return
    // false to stop.
    template <class F>
    void QueryRay(const Vector3& origin, const Vector3& direction, float& maxDistance, F&& visit);

    size_t looseCount() const { return loose_.size(); }

private:
    enum class Where { Absent, Tree, Loose };
    struct Item {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
        Vector3 fatMin{0.0f};
        Vector3 fatMax{0.0f};
        Where where = Where::Absent;
        int looseIndex = -1;
        // Where a walk of the whole tree meets the item, while it is in the tree.
        int rank = -1;
    };
    struct Region {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
        // The items whose boxes meet the region, in the order a walk meets them.
        std::vector<int> members;
        uint64_t lastUsed = 0;
        bool kept = false;
    };
    struct Node {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
        int left = -1;
        int right = -1;
        int first = 0;
        int count = 0;
    };

    static bool Meets(const Vector3& aMin, const Vector3& aMax, const Vector3& bMin, const Vector3& bMax) {
        return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
               bMin.z <= aMax.z;
    }
    static bool RayMeets(const Vector3& origin, const Vector3& direction, float maxDistance, const Vector3& min,
                         const Vector3& max);
    // A walk meets the loose items first, in their list's order, then the tree's in rank order.
    int64_t WalkOrder(const Item& item) const {
        return item.where == Where::Loose ? int64_t(item.looseIndex) : (int64_t(1) << 32) + item.rank;
    }
    template <class Test, class F>
    void Walk(Test&& meets, F&& visit);
    const Region* RegionAround(const Vector3& min, const Vector3& max);
    // Brings the regions' lists up to date with the item's box, place and presence.
    void Place(int id);
    void MakeLoose(int id);
    void DropLoose(int id);
    void RebuildWhenWorn();
    void Rebuild();
    int Build(int begin, int end);

    std::vector<Item> items_;
    std::vector<Node> nodes_;
    std::vector<int> leafItems_;
    std::vector<int> loose_;
    size_t inTree_ = 0;
    size_t stale_ = 0;
    std::vector<Region> regions_;
    uint64_t queries_ = 0;
};

template <class F>
void ColliderTree::Query(const Vector3& min, const Vector3& max, F&& visit) {
    RebuildWhenWorn();
    const Region* region = RegionAround(min, max);
    if (!region) {
        Walk([&](const Vector3& boxMin, const Vector3& boxMax) { return Meets(boxMin, boxMax, min, max); }, visit);
        return;
    }
    for (int id : region->members) {
        const Item& item = items_[size_t(id)];
        if (Meets(item.min, item.max, min, max) && !visit(id)) return;
    }
}

template <class F>
void ColliderTree::QueryRay(const Vector3& origin, const Vector3& direction, float& maxDistance, F&& visit) {
    RebuildWhenWorn();
    Walk([&](const Vector3& boxMin,
             const Vector3& boxMax) { return RayMeets(origin, direction, maxDistance, boxMin, boxMax); },
         visit);
}

template <class Test, class F>
void ColliderTree::Walk(Test&& meets, F&& visit) {
    for (size_t i = 0; i < loose_.size(); ++i) {
        const Item& item = items_[size_t(loose_[i])];
        if (meets(item.min, item.max) && !visit(loose_[i])) return;
    }
    if (nodes_.empty()) return;
    // Median splits keep the depth near log2 of the item count, far below the stack's size.
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[size_t(stack[--top])];
        if (!meets(node.min, node.max)) continue;
        if (node.left >= 0) {
            stack[top++] = node.left;
            stack[top++] = node.right;
            continue;
        }
        for (int k = node.first; k < node.first + node.count; ++k) {
            const int id = leafItems_[size_t(k)];
            const Item& item = items_[size_t(id)];
            if (item.where == Where::Tree && meets(item.min, item.max) && !visit(id)) return;
        }
    }
}

}  // namespace engine
