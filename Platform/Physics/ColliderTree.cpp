/*
 * Keeps boxes by id in a bounding tree that is rebuilt now and then instead of being edited. New
 * items, and items that leave their padded box, wait in loose_, while the entries they leave
 * behind in the tree are counted in stale_. RebuildWhenWorn gathers everything into a fresh tree
 * once either number grows too large. An item's where, its looseIndex and the counters must change
 * together, or later removals and rebuild decisions go wrong.
 */
#include "Physics/ColliderTree.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Padding on each side of a tree box, so that small movements leave the tree valid.
constexpr float kMargin = 0.05f;
constexpr int kLeafSize = 4;

}  // namespace

// Narrows the stretch of ray inside the box axis by axis and misses once it is empty. Along +x
// from 0, a box from x 2 to 3 gives 2 to 3; with a maxDistance of 1 it would have to enter at 2
// and leave at 1, a miss.
bool ColliderTree::RayMeets(const Vector3& origin, const Vector3& direction, float maxDistance, const Vector3& min,
                            const Vector3& max) {
    // Starting at 0 rejects boxes behind the origin and accepts a ray that begins inside one.
    float enter = 0.0f;
    float leave = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // Nearly parallel to these two faces, the ray can meet the box only if its origin lies
        // between them; dividing would give huge or undefined values.
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < min[i] || origin[i] > max[i]) return false;
            continue;
        }
        float t1 = (min[i] - origin[i]) / direction[i];
        float t2 = (max[i] - origin[i]) / direction[i];
        // A ray going in the negative direction reaches the max face first.
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}

void ColliderTree::Insert(int id, const Vector3& min, const Vector3& max) {
    if (size_t(id) >= items_.size()) items_.resize(size_t(id) + 1);
    // Inserting an id that is already present first takes it out, so it is not listed or counted
    // twice. The resize above comes before any Item reference is taken, as it may move the items.
    Remove(id);
    Item& item = items_[size_t(id)];
    item.min = min;
    item.max = max;
    MakeLoose(id);
}

// The id must have been inserted before: it is used as an index without a range check.
void ColliderTree::Update(int id, const Vector3& min, const Vector3& max) {
    Item& item = items_[size_t(id)];
    item.min = min;
    item.max = max;
    if (item.where != Where::Tree) return;
    // With a margin of 0.05, a box that has moved 0.03 since the last rebuild stays in the tree,
    // and one that has moved 0.06 becomes loose.
    if (glm::all(glm::lessThanEqual(item.fatMin, min)) && glm::all(glm::lessThanEqual(max, item.fatMax))) return;
    --inTree_;
    ++stale_;
    MakeLoose(id);
}

void ColliderTree::Remove(int id) {
    if (size_t(id) >= items_.size()) return;
    Item& item = items_[size_t(id)];
    if (item.where == Where::Tree) {
        --inTree_;
        ++stale_;
    } else if (item.where == Where::Loose) {
        DropLoose(id);
    }
    item.where = Where::Absent;
}

void ColliderTree::MakeLoose(int id) {
    Item& item = items_[size_t(id)];
    item.where = Where::Loose;
    item.looseIndex = int(loose_.size());
    loose_.push_back(id);
}

// Fills the gap with the last entry, so removal takes constant time but changes the order. When id
// is itself the last entry, the final line still leaves its index at -1.
void ColliderTree::DropLoose(int id) {
    const int index = items_[size_t(id)].looseIndex;
    const int last = loose_.back();
    loose_[size_t(index)] = last;
    items_[size_t(last)].looseIndex = index;
    loose_.pop_back();
    items_[size_t(id)].looseIndex = -1;
}

void ColliderTree::RebuildWhenWorn() {
    const size_t live = inTree_ + loose_.size();
    // With 160 live items it rebuilds above 26 loose or 56 stale ones; the fixed 16 keeps small
    // sets from rebuilding at every change.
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
    loose_.clear();
    // Emptied before Build, which puts the root at index 0.
    nodes_.clear();
    inTree_ = leafItems_.size();
    stale_ = 0;
    if (!leafItems_.empty()) Build(0, int(leafItems_.size()));
}

// Splits at the median of the items' centres along the widest axis of those centres.
int ColliderTree::Build(int begin, int end) {
    // An index rather than a reference, because the recursive calls grow nodes_ and may move its
    // storage.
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
    if (end - begin <= kLeafSize) {
        nodes_[size_t(index)].first = begin;
        nodes_[size_t(index)].count = end - begin;
        return index;
    }
    const Vector3 spread = centreMax - centreMin;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Halving by count makes both sides smaller even when all centres coincide, so the recursion
    // ends: 9 items split into 4 and 5, and the 5 into 2 and 3.
    const int middle = begin + (end - begin) / 2;
    // Partitions without fully sorting, and only within this range, so each leaf can name its
    // items by first and count.
    std::nth_element(leafItems_.begin() + begin, leafItems_.begin() + middle, leafItems_.begin() + end,
                     [&](int l, int r) {
                         const Item& a = items_[size_t(l)];
                         const Item& b = items_[size_t(r)];
                         // Compares doubled centres, which order the same as the centres.
                         return a.fatMin[axis] + a.fatMax[axis] < b.fatMin[axis] + b.fatMax[axis];
                     });
    const int left = Build(begin, middle);
    const int right = Build(middle, end);
    nodes_[size_t(index)].left = left;
    nodes_[size_t(index)].right = right;
    return index;
}

}  // namespace engine
