/*
 * Applies a curve's value to the object, transform or component field that its binding names. The
 * first write looks the target up and keeps it, and later writes reuse it until the object or the
 * component is gone. Each kind of property is compared with its present value before it is set, so
 * an unchanged value causes no set. For transforms the last value and the transform's version are
 * remembered as well, which spares even that comparison.
 */
#include "Animation/CurveTarget.h"

#include "Animation/DetachedFieldContext.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"

namespace engine {
namespace {

Component* FindComponent(const GameObject& object, const TypeDescription& wanted) {
    // Takes the first component whose type passes IsA; components without a type description are
    // passed over.
    for (const auto& component : object.components()) {
        const TypeDescription* actual = TypeRegistry::Of(*component);
        if (actual && actual->IsA(wanted)) return component.get();
    }
    return nullptr;
}

bool FieldHoldsKind(const Json& current, CurveValueKind kind) {
    // A JSON integer is not a float here, so a number curve is refused for a field that is written
    // as a whole number.
    return kind == CurveValueKind::Bool ? current.is_boolean() : current.is_number_float();
}

}  // namespace

void CurveTarget::Write(Transform& root, const CurveBinding& binding, CurveValueKind kind, const Vector3& value,
                        const std::string& owner) {
    GameObject* found = object_.TryGet();
    if (!found || (binding.property == AnimatedProperty::Field && !component_)) {
        // A failed lookup keeps nothing that stops the next one, so it is tried again on every
        // write and an object that appears later is picked up.
        if (!Resolve(root, binding, kind, owner)) return;
        found = object_.TryGet();
    }
    GameObject& object = *found;
    Transform& t = object.transform();
    switch (binding.property) {
        case AnimatedProperty::Active:
            // Bool curves carry their value in x and switch at one half: 0.5 is active, 0.49 is
            // not.
            if (object.activeSelf() != (value.x >= 0.5f)) object.SetActive(value.x >= 0.5f);
            return;
        case AnimatedProperty::Field:
            WriteField(kind, value);
            return;
        default:
            break;
    }
    // An unmoved transform still holds what the last write left, so the same value needs no
    // second look (nor, for a rotation, a second conversion from angles).
    const bool sameValue = placed_ && value == placedValue_;
    if (sameValue && t.version() == placedVersion_) return;
    switch (binding.property) {
        case AnimatedProperty::LocalPosition:
            if (t.localPosition() != value) t.SetLocalPosition(value);
            break;
        case AnimatedProperty::LocalEulerAngles:
            // When just the transform has moved, the rotation converted for the same angles is
            // used again.
            if (!sameValue) placedRotation_ = math::Euler(value);
            if (t.localRotation() != placedRotation_) t.SetLocalRotation(placedRotation_);
            break;
        default:
            if (t.localScale() != value) t.SetLocalScale(value);
            break;
    }
    placed_ = true;
    placedValue_ = value;
    // Read after the set, so that this write does not count as a move on the next frame.
    placedVersion_ = t.version();
}

bool CurveTarget::Resolve(Transform& root, const CurveBinding& binding, CurveValueKind kind, const std::string& owner) {
    Transform* found = binding.path.empty() ? &root : root.Find(binding.path);
    if (!found) {
        Report("no object at \"" + binding.path + "\" below \"" + root.gameObject().name + "\"", owner);
        return false;
    }
    object_ = &found->gameObject();
    // What was placed on a former object says nothing about this one, so the next transform write
    // must compare in full.
    placed_ = false;
    if (binding.property != AnimatedProperty::Field) return true;
    return ResolveField(binding, kind, owner);
}

bool CurveTarget::ResolveField(const CurveBinding& binding, CurveValueKind kind, const std::string& owner) {
    const TypeDescription* wanted = TypeRegistry::Find(binding.component);
    Component* component = wanted ? FindComponent(*object_, *wanted) : nullptr;
    if (!component) {
        Report("\"" + object_->name + "\" has no " + binding.component, owner);
        return false;
    }
    // FindComponent returns just components that have a description, so Of gives one here.
    const auto field = TypeRegistry::Of(*component)->FindField(binding.field);
    if (!field) {
        Report(binding.component + " has no field \"" + binding.field + "\"", owner);
        return false;
    }
    DetachedFieldContext context;
    // The field's present value, as JSON, shows its kind. The cast leads to the type that declares
    // the field, which can differ from the component's own type.
    const Json current = field.member->write(field.owner->cast(*component), context);
    if (!FieldHoldsKind(current, kind)) {
        Report(binding.component + "." + binding.field + " is not a " +
                   (kind == CurveValueKind::Bool ? "bool" : "float") + " field",
               owner);
        return false;
    }
    // Stored once every check has passed, because Write takes a set component_ as proof that the
    // field and its pointer are ready.
    component_ = component;
    field_ = field.member;
    fieldSelf_ = field.owner->cast(*component);
    return true;
}

void CurveTarget::WriteField(CurveValueKind kind, const Vector3& value) {
    DetachedFieldContext context;
    const Json next = kind == CurveValueKind::Bool ? Json(value.x >= 0.5f) : Json(value.x);
    // Here write turns the field into JSON and read stores JSON into the field. Equal values stop
    // before the store.
    if (field_->write(fieldSelf_, context) == next) return;
    field_->read(fieldSelf_, next, context);
}

void CurveTarget::Report(const std::string& problem, const std::string& owner) {
    // One warning per target, whatever the problem: the lookup repeats each frame and would
    // otherwise fill the log.
    if (reported_) return;
    reported_ = true;
    Debug::LogWarning(owner + ": " + problem + "; its curve is skipped");
}

}  // namespace engine
