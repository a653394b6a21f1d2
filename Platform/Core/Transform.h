#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Core/Component.h"
#include "Core/Math.h"

namespace engine {

// Position, rotation and scale relative to the parent. World values are derived on demand and
// cached; `version()` changes whenever this transform or one of its parents moves.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * math::Forward; }
    Vector3 right() const { return rotation() * math::Right; }
    Vector3 up() const { return rotation() * math::Up; }

    enum class Space { Self, World };
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Translate(const Vector3& delta, Space space = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = math::Up);

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(size_t(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform& root();
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& other) const;

    uint64_t version() const { return version_; }
    // Changes whenever any transform anywhere moves: a cheap test for "nothing moved since".
    static uint64_t globalVersion();
    // Changes whenever any transform gets another parent.
    static uint64_t hierarchyVersion();

    // While watched (a count, so several watchers may share a transform), every move of this
    // transform or a parent puts it once on the moved list, where it stays until the list is
    // taken or the transform is destroyed; a world that keeps data derived from transforms then
    // looks at what moved instead of at everything it keeps.
    void Watch();
    void Unwatch();
    static const std::vector<Transform*>& movedWatched();
    static void ClearMovedWatched();

    ~Transform() override;

private:
    friend class GameObject;
    friend class World;
    void MarkMoved();
    void DetachFromParent();

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4 world_{1.0f};
    mutable bool worldDirty_ = true;
    uint64_t version_ = 0;
    uint32_t watchers_ = 0;
    bool listedMoved_ = false;
};

}  // namespace engine
