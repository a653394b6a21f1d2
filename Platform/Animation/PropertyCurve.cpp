/*
 * Reads keyframe curves from JSON and computes their values over time. Read settles the binding
 * first, then checks each key against one value kind and the order of times, which Evaluate relies
 * on for its binary search. Bools and floats travel in the x component of a Vector3, so the same
 * key type serves all three kinds. Blend mixes two values already evaluated, by rules that depend
 * on the kind and the property.
 */
#include "Animation/PropertyCurve.h"

#include <algorithm>
#include <optional>

#include "Animation/AssetReader.h"
#include "Core/Types.h"

namespace engine {
namespace {

struct PropertyName {
    const char* name;
    AnimatedProperty property;
    CurveValueKind kind;
};

// The properties a curve can name without a component, each with the one value kind its keys must
// have.
constexpr PropertyName kObjectProperties[] = {
    {"active", AnimatedProperty::Active, CurveValueKind::Bool},
    {"localPosition", AnimatedProperty::LocalPosition, CurveValueKind::Vector3},
    {"localEulerAngles", AnimatedProperty::LocalEulerAngles, CurveValueKind::Vector3},
    {"localScale", AnimatedProperty::LocalScale, CurveValueKind::Vector3},
};

// Joins \"Menu\" and \"Title\" to \"Menu/Title\"; an empty side adds no slash, so two empty paths
// still mean the root itself.
std::string JoinPath(const std::string& base, const std::string& path) {
    if (base.empty()) return path;
    if (path.empty()) return base;
    return base + "/" + path;
}

CurveValueKind KindOfValue(const AssetReader& value) {
    const Json& j = value.json();
    if (j.is_boolean()) return CurveValueKind::Bool;
    if (j.is_number()) return CurveValueKind::Float;
    if (j.is_array() && j.size() == 3) return CurveValueKind::Vector3;
    value.Fail("expected true or false, a number or an array of 3 numbers");
}

// Expects the kind that KindOfValue found for this same value; the numbers inside an array are
// checked only here.
Vector3 ReadValue(const AssetReader& value, CurveValueKind kind) {
    const Json& j = value.json();
    if (kind == CurveValueKind::Bool) return Vector3(j.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f);
    if (kind == CurveValueKind::Float) return Vector3(float(value.AsNumber()), 0.0f, 0.0f);
    Vector3 v;
    for (int i = 0; i < 3; ++i) v[i] = float(value.Element(size_t(i)).AsNumber());
    return v;
}

// Sets `kind` only for an object property. For a component field it stays untouched, and Read
// takes the kind from the first key instead.
CurveBinding ReadBinding(const AssetReader& reader, const std::string& basePath, CurveValueKind& kind) {
    CurveBinding b;
    b.path = JoinPath(basePath, reader.Text("path", ""));
    const std::string& property = reader.Text("property");
    if (reader.Has("component")) {
        b.property = AnimatedProperty::Field;
        b.component = reader.Text("component");
        b.field = property;
        // Unknown types and fields are refused at load time, so the component type must be
        // registered before a curve naming it is read.
        const TypeDescription* type = TypeRegistry::Find(b.component);
        if (!type) reader.Fail("no component type \"" + b.component + "\"");
        if (!type->FindField(b.field)) reader.Fail("\"" + b.component + "\" has no field \"" + b.field + "\"");
        // The key identifies what is driven, such as \"Title:CanvasGroup.alpha\"; PropertyWriter
        // keeps one target per key, so different bindings need different keys.
        b.key = b.path + ":" + b.component + "." + b.field;
        return b;
    }
    const auto* found = std::find_if(std::begin(kObjectProperties), std::end(kObjectProperties),
                                     [&](const PropertyName& p) { return property == p.name; });
    if (found == std::end(kObjectProperties)) {
        reader.Fail("unknown property \"" + property +
                    "\" (expected active, localPosition, localEulerAngles, localScale or a component field)");
    }
    b.property = found->property;
    kind = found->kind;
    b.key = b.path + ":" + property;
    return b;
}

}  // namespace

Vector3 PropertyCurve::Evaluate(double time) const {
    if (keys.empty()) return Vector3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time now lies strictly between the first and last key, so `next` has a key before it and
    // is not the end. Where inner keys share a time, the last of them becomes `before`, which
    // makes the curve jump there.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) { return t < k.time; });
    const Key& after = *next;
    const Key& before = *(next - 1);
    if (kind == CurveValueKind::Bool) return before.value;
    const double span = after.time - before.time;
    // With keys at 0 and 0.5 seconds, a time of 0.125 gives t = 0.25, a quarter of the way between
    // their values.
    const float t = span > 0.0 ? float((time - before.time) / span) : 1.0f;
    return glm::mix(before.value, after.value, t);
}

Vector3 PropertyCurve::Blend(const Vector3& a, const Vector3& b, float weight) const {
    if (kind == CurveValueKind::Bool) return weight < 0.5f ? a : b;
    if (binding.property == AnimatedProperty::LocalEulerAngles) {
        // Angles are mixed as rotations: halfway from 350 to 10 degrees about one axis is 0, where
        // mixing the numbers would give 180.
        return math::EulerAngles(glm::slerp(math::Euler(a), math::Euler(b), weight));
    }
    return glm::mix(a, b, weight);
}

PropertyCurve PropertyCurve::Read(const AssetReader& reader, const std::string& basePath) {
    reader.AllowOnly({"path", "component", "property", "keys"});
    PropertyCurve curve;
    std::optional<CurveValueKind> expected;
    CurveValueKind objectKind = CurveValueKind::Float;
    curve.binding = ReadBinding(reader, basePath, objectKind);
    if (curve.binding.property != AnimatedProperty::Field) expected = objectKind;
    const std::vector<AssetReader> keys = reader.Elements("keys", true);
    if (keys.empty()) reader.Member("keys").Fail("expected at least one key");
    for (const AssetReader& key : keys) {
        if (!key.json().is_array() || key.json().size() != 2) key.Fail("expected [time, value]");
        const AssetReader value = key.Element(1);
        const CurveValueKind kind = KindOfValue(value);
        // A field's first key decides the kind for the rest: after a first value of 0, a later
        // `true` is refused.
        if (!expected) expected = kind;
        if (kind != *expected) key.Fail("value of another kind than the property's");
        if (curve.binding.property == AnimatedProperty::Field && kind == CurveValueKind::Vector3) {
            key.Fail("a component field is animated with numbers or bools");
        }
        const double time = key.Element(0).AsNumber();
        if (time < 0.0) key.Fail("a key's time must not be below 0");
        // Equal times are allowed and give a jump between two values.
        if (!curve.keys.empty() && time < curve.keys.back().time) key.Fail("keys must be in time order");
        curve.keys.push_back({time, ReadValue(value, kind)});
    }
    curve.kind = *expected;
    return curve;
}

}  // namespace engine
