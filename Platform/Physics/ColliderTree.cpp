/*
 * Keeps three views of the same items in step: the tree, the loose list and the members of the
 * kept regions. Every change to an item sets its state first and then calls Place, which repairs
 * the region lists from that state. Items that leave the tree keep their leaf slot, which walks
 * skip, until a rebuild. Rebuilding happens at the start of a query, puts all present items back
 * into the tree and drops every region, because the walk order changes.
 */
#include "Physics/ColliderTree.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Lets an item drift by this much on each side before it has to leave the tree.
constexpr float kMargin = 0.05f;
constexpr int kLeafSize = 4;

}  // namespace

// Narrows the stretch of the ray that lies between the box's two planes on each axis; the ray
// misses once that stretch is empty. Distances are in units of direction's length.
bool ColliderTree::RayMeets(const Vector3& origin, const Vector3& direction, float maxDistance, const Vector3& min,
                            const Vector3& max) {
    float enter = 0.0f;
    float leave = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // Dividing by a component this small is avoided: the ray runs along these planes, so it
        // either starts between them or misses.
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < min[i] || origin[i] > max[i]) return false;
            continue;
        }
        float t1 = (min[i] - origin[i]) / direction[i];
        float t2 = (max[i] - origin[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}

ColliderTree::ColliderTree(size_t regions) : regions_(regions) {}

void ColliderTree::Insert(int id, const Vector3& min, const Vector3& max) {
    if (size_t(id) >= items_.size()) items_.resize(size_t(id) + 1);
    // An id that is already present is taken out first, so it cannot be listed twice.
    Remove(id);
    Item& item = items_[size_t(id)];
    item.min = min;
    item.max = max;
    // Must precede Place, which sorts by the loose index given here.
    MakeLoose(id);
    Place(id);
}

// The id must have been inserted before. A loose item stays loose until the next rebuild, even if
// it stops moving.
void ColliderTree::Update(int id, const Vector3& min, const Vector3& max) {
    Item& item = items_[size_t(id)];
    item.min = min;
    item.max = max;
    const bool leftItsBox =
        !glm::all(glm::lessThanEqual(item.fatMin, min)) || !glm::all(glm::lessThanEqual(max, item.fatMax));
    if (item.where == Where::Tree && leftItsBox) {
        --inTree_;
        ++stale_;
        MakeLoose(id);
    }
    // Needed even inside the grown box, since region lists go by the exact box.
    Place(id);
}

void ColliderTree::Remove(int id) {
    if (size_t(id) >= items_.size()) return;
    Item& item = items_[size_t(id)];
    const Where was = item.where;
    item.where = Where::Absent;
    // Comes before DropLoose, which may re-sort another item in the same lists: an absent item
    // left among them would have an order that breaks the binary search.
    Place(id);
    if (was == Where::Tree) {
        --inTree_;
        ++stale_;
    } else if (was == Where::Loose) {
        DropLoose(id);
    }
}

// The region that holds the query, or a new one around it in place of the one used longest ago;
// none for a wide query.
const ColliderTree::Region* ColliderTree::RegionAround(const Vector3& min, const Vector3& max) {
    // Negating the comparison sends a span that is not a number to the tree as well.
    if (regions_.empty() || !glm::all(glm::lessThanEqual(max - min, Vector3(kRegionMaxSpan)))) return nullptr;
    ++queries_;
    Region* oldest = &regions_.front();
    for (Region& region : regions_) {
        if (region.kept && glm::all(glm::lessThanEqual(region.min, min)) &&
            glm::all(glm::lessThanEqual(max, region.max))) {
            region.lastUsed = queries_;
            return &region;
        }
        // A slot not in use wins over any kept one; among kept ones the lowest lastUsed wins.
        if (!region.kept || (oldest->kept && region.lastUsed < oldest->lastUsed)) oldest = &region;
    }
    Region& region = *oldest;
    // A query 2 wide gets a region 4 wide.
    region.min = min - Vector3(kRegionMargin);
    region.max = max + Vector3(kRegionMargin);
    region.members.clear();
    Walk([&](const Vector3& boxMin, const Vector3& boxMax) { return Meets(boxMin, boxMax, region.min, region.max); },
         [&](int id) {
             region.members.push_back(id);
             return true;
         });
    region.lastUsed = queries_;
    region.kept = true;
    return &region;
}

// An item that stays in a region and keeps its place in the walk, as a mover inside it does,
// leaves the region's list as it is.
void ColliderTree::Place(int id) {
    const Item& item = items_[size_t(id)];
    const int64_t order = WalkOrder(item);
    const auto before = [&](int other, int64_t o) { return WalkOrder(items_[size_t(other)]) < o; };
    for (Region& region : regions_) {
        if (!region.kept) continue;
        std::vector<int>& members = region.members;
        const bool inside = item.where != Where::Absent && Meets(item.min, item.max, region.min, region.max);
        // A linear search, because the item's order may just have changed and the list need not be
        // sorted around it. It is erased before the binary search for its new place.
        const auto at = std::find(members.begin(), members.end(), id);
        if (at != members.end()) {
            const bool inOrder = (at == members.begin() || before(*(at - 1), order)) &&
                                 (at + 1 == members.end() || order < WalkOrder(items_[size_t(*(at + 1))]));
            if (inside && inOrder) continue;
            members.erase(at);
        }
        if (inside) members.insert(std::lower_bound(members.begin(), members.end(), order, before), id);
    }
}

void ColliderTree::MakeLoose(int id) {
    Item& item = items_[size_t(id)];
    item.where = Where::Loose;
    item.looseIndex = int(loose_.size());
    loose_.push_back(id);
}

// The last loose item takes the place of the one dropped, and so comes earlier in a walk.
void ColliderTree::DropLoose(int id) {
    const int index = items_[size_t(id)].looseIndex;
    const int last = loose_.back();
    // Dropping 7 from 7, 3, 9 leaves 9, 3.
    loose_[size_t(index)] = last;
    items_[size_t(last)].looseIndex = index;
    loose_.pop_back();
    items_[size_t(id)].looseIndex = -1;
    if (last != id) Place(last);
}

// With 160 live items it rebuilds at 27 loose or 57 stale ones. Starting from nothing, the 18th
// insert makes the next query build the first tree.
void ColliderTree::RebuildWhenWorn() {
    const size_t live = inTree_ + loose_.size();
    if (loose_.size() > 16 + live / 16 || stale_ > 16 + live / 4) Rebuild();
}

void ColliderTree::Rebuild() {
    leafItems_.clear();
    for (size_t id = 0; id < items_.size(); ++id) {
        Item& item = items_[id];
        if (item.where == Where::Absent) continue;
        item.where = Where::Tree;
        item.looseIndex = -1;
        item.fatMin = item.min - Vector3(kMargin);
        item.fatMax = item.max + Vector3(kMargin);
        leafItems_.push_back(int(id));
    }
    // Must be empty before the walk below, or loose items would take ranks too.
    loose_.clear();
    nodes_.clear();
    inTree_ = leafItems_.size();
    stale_ = 0;
    for (Region& region : regions_) region.kept = false;
    if (leafItems_.empty()) return;
    Build(0, int(leafItems_.size()));
    int rank = 0;
    // Ranks come from a real walk that accepts every box, because the walk visits right children
    // first and so does not follow leafItems_.
    Walk([](const Vector3&, const Vector3&) { return true; },
         [&](int id) {
             items_[size_t(id)].rank = rank++;
             return true;
         });
}

// Splits at the median of the items' centres along the widest axis of those centres.
int ColliderTree::Build(int begin, int end) {
    // Nodes are reached by index throughout, since the recursion grows nodes_ and may move it.
    // Adding the parent before its children makes the root node 0, where a walk starts.
    const int index = int(nodes_.size());
    nodes_.emplace_back();
    Vector3 min(INFINITY);
    Vector3 max(-INFINITY);
    Vector3 centreMin(INFINITY);
    Vector3 centreMax(-INFINITY);
    for (int k = begin; k < end; ++k) {
        const Item& item = items_[size_t(leafItems_[size_t(k)])];
        min = glm::min(min, item.fatMin);
        max = glm::max(max, item.fatMax);
        const Vector3 centre = (item.fatMin + item.fatMax) * 0.5f;
        centreMin = glm::min(centreMin, centre);
        centreMax = glm::max(centreMax, centre);
    }
    nodes_[size_t(index)].min = min;
    nodes_[size_t(index)].max = max;
    // A leaf keeps left at -1, which is how a walk tells it from an inner node.
    if (end - begin <= kLeafSize) {
        nodes_[size_t(index)].first = begin;
        nodes_[size_t(index)].count = end - begin;
        return index;
    }
    const Vector3 spread = centreMax - centreMin;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const int middle = begin + (end - begin) / 2;
    // Reorders just this node's range. The split is by position, so items with equal centres are
    // still halved and the recursion ends; five items become two and three.
    std::nth_element(leafItems_.begin() + begin, leafItems_.begin() + middle, leafItems_.begin() + end,
                     [&](int l, int r) {
                         const Item& a = items_[size_t(l)];
                         const Item& b = items_[size_t(r)];
                         // The sums are twice the centres, which sort the same way.
                         return a.fatMin[axis] + a.fatMax[axis] < b.fatMin[axis] + b.fatMax[axis];
                     });
    const int left = Build(begin, middle);
    const int right = Build(middle, end);
    nodes_[size_t(index)].left = left;
    nodes_[size_t(index)].right = right;
    return index;
}

}  // namespace engine
