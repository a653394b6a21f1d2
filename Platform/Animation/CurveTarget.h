#pragma once

#include <cstdint>
#include <string>

#include "Animation/CurveBinding.h"
#include "Animation/PropertyCurve.h"
#include "Core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Transform;
struct FieldDescription;
class TypeDescription;

// The object (and component field) that one binding drives below an animated root, found on
// first use and again whenever what was found has been destroyed. A binding that finds nothing,
// or a field that is not of the curve's kind, is reported once and skipped.
class CurveTarget {
public:
    // `owner` names the animator or director in log lines.
    void Write(Transform& root, const CurveBinding& binding, CurveValueKind kind, const Vector3& value,
               const std::string& owner);

private:
    bool Resolve(Transform& root, const CurveBinding& binding, CurveValueKind kind, const std::string& owner);
    bool ResolveField(const CurveBinding& binding, CurveValueKind kind, const std::string& owner);
    void WriteField(CurveValueKind kind, const Vector3& value);
    void Report(const std::string& problem, const std::string& owner);

    Ref<GameObject> object_;
    Ref<Component> component_;
    const FieldDescription* field_ = nullptr;
    // The component as the field's describing type sees it; valid while `component_` lives.
    void* fieldSelf_ = nullptr;
    bool reported_ = false;
    // The transform value last written (for angles, also as a rotation), and the transform's
    // version right after.
    bool placed_ = false;
    Vector3 placedValue_{0.0f};
    Quaternion placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t placedVersion_ = 0;
};

}  // namespace engine
