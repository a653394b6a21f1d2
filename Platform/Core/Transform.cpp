/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it. A setter
 * that really changes a local value ends in MarkMoved, which dirties the cached matrices of the
 * whole subtree and gives each node a fresh version; localToWorldMatrix rebuilds a dirty matrix
 * when it is next read. World-space setters convert into the parent's space and then use the local
 * setters. The counters and the moved list are shared by all transforms without a lock, so changes
 * must come from one thread.
 */
#include "Core/Transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "Core/GameObject.h"

namespace engine {

namespace {
uint64_t versionCounter = 0;
uint64_t hierarchyCounter = 0;
// Counts up before returning, so the first move gets version 1 and a transform that never moved
// keeps 0.
uint64_t NextVersion() { return ++versionCounter; }
// Never destroyed, so a transform that outlives the program's statics can still leave it.
std::vector<Transform*>& MovedList() {
    static auto* list = new std::vector<Transform*>();
    return *list;
}
// Bits are compared, so that a zero changing sign still counts as a change.
template <class T>
bool SameBits(const T& a, const T& b) {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): glm's vectors are floats without padding
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

uint64_t Transform::globalVersion() { return versionCounter; }

uint64_t Transform::hierarchyVersion() { return hierarchyCounter; }

Transform::~Transform() {
    // The moved list holds plain pointers, so a listed transform must leave it before its memory
    // goes.
    if (listedMoved_) std::erase(MovedList(), this);
}

void Transform::Watch() { ++watchers_; }

void Transform::Unwatch() {
    if (watchers_ > 0) --watchers_;
}

const std::vector<Transform*>& Transform::movedWatched() { return MovedList(); }

void Transform::ClearMovedWatched() {
    for (Transform* t : MovedList()) t->listedMoved_ = false;
    MovedList().clear();
}

void Transform::MarkMoved() {
    worldDirty_ = true;
    version_ = NextVersion();
    if (watchers_ > 0 && !listedMoved_) {
        listedMoved_ = true;
        MovedList().push_back(this);
    }
    // Goes on even below nodes that are already dirty: versions and the moved list must record
    // each move, whether or not the matrix was read in between.
    for (Transform* child : children_) child->MarkMoved();
}

// Writing the very value a transform holds moves nothing: its world values, its version and its
// children stay as they were, so whatever is derived from them stays valid.
void Transform::SetLocalPosition(const Vector3& p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    MarkMoved();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // The held rotation is normalised, so the comparison must use the normalised input.
    const Quaternion normalized = glm::normalize(q);
    if (SameBits(normalized, localRotation_)) return;
    localRotation_ = normalized;
    MarkMoved();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    MarkMoved();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (!worldDirty_) return world_;
    // Scale applies first, then rotation, then translation: with position (1,0,0), scale 2 and no
    // rotation, the point (1,0,0) lands at (3,0,0) in the parent's space.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Multiplies scales axis by axis and ignores rotation, so under an unevenly scaled parent a turned
// child gets an approximation.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& p) {
    // The w of 1 lets the parent's translation take part. The parent's matrix must be invertible,
    // so no scale above may be zero.
    SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion delta = math::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case below
        // multiplies on the left.
        SetLocalRotation(localRotation_ * delta);
        return;
    }
    SetRotation(delta * rotation());
}

void Transform::Translate(const Vector3& delta, Space space) {
    // TransformDirection rotates without scaling, so the distance is in world units in both
    // spaces.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    SetRotation(math::LookRotation(worldPoint - position(), worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A parent from the transform's own subtree would close a loop, and the walks up and down the
    // tree would never end.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // World values and the scene are read while the old parent is still linked, since they depend
    // on it.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const int previousScene = gameObject().sceneHandle();
    DetachFromParent();
    ++hierarchyCounter;
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        // A world scale of 2 under a parent scale of 4 becomes a local scale of 0.5.
        localScale_ = worldScale / parentScale;
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    // Needed even after the setters: the scale was written directly, and a new parent changes
    // world values when the local ones stay the same.
    MarkMoved();
    gameObject().OnParentChanged(previousScene);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// For "a/b", takes the first child named "a", then its first child named "b". An empty path gives
// this transform itself, and "a/" gives the same as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace engine
