/*
 * Defines the argument passed when a method is called by name, and the conversions between it and
 * C++ parameter types. ValueTraits gives the kind recorded for a parameter, and From and To unpack
 * and pack the value.
 */
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "Core/Math.h"
#include "Core/Ref.h"

namespace engine {

// The argument of a call by name: nothing, or one plain value or object.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Ref<Object>>;

enum class ValueKind { None, Bool, Int, Float, String, Vector2, Vector3, Object };

const char* ValueKindName(ValueKind kind);
ValueKind KindOf(const Value& value);

// Has no general definition, so an unsupported parameter type stops the build.
template <class A>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static bool From(const Value& v) { return std::get<bool>(v); }
    static Value To(bool b) { return b; }
};
template <>
struct ValueTraits<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static int From(const Value& v) { return std::get<int>(v); }
    static Value To(int i) { return i; }
};
template <>
struct ValueTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static float From(const Value& v) { return std::get<float>(v); }
    static Value To(float f) { return f; }
};
template <>
struct ValueTraits<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
    // Refers into `v`, so the result must not outlive it.
    static const std::string& From(const Value& v) { return std::get<std::string>(v); }
    static Value To(std::string s) { return s; }
};
template <>
struct ValueTraits<Vector2> {
    static constexpr ValueKind kind = ValueKind::Vector2;
    static Vector2 From(const Value& v) { return std::get<Vector2>(v); }
    static Value To(Vector2 x) { return x; }
};
template <>
struct ValueTraits<Vector3> {
    static constexpr ValueKind kind = ValueKind::Vector3;
    static Vector3 From(const Value& v) { return std::get<Vector3>(v); }
    static Value To(Vector3 x) { return x; }
};
template <class T>
requires std::is_base_of_v<Object, T>
struct ValueTraits<T*> {
    static constexpr ValueKind kind = ValueKind::Object;
    // The kind says only that an object was given, not its class: an object that is not a T
    // arrives as null.
    static T* From(const Value& v) { return dynamic_cast<T*>(std::get<Ref<Object>>(v).TryGet()); }
    static Value To(T* x) { return Ref<Object>(x); }
};

template <class A>
using ValueTraitsOf = ValueTraits<std::remove_cvref_t<A>>;

}  // namespace engine
