/*
 * Converts field values to and from scene JSON, with the compiler choosing a FieldTraits
 * specialization by the field's type. Read checks the JSON before it assigns and reports a
 * mismatch through LoadContext::Fail, which must not return, since the next line uses the value as
 * if the check had passed. Vectors hand each element to the traits of its own type, inside a
 * FieldScope that marks the place for error messages. Object references cannot be resolved while
 * objects are still being read, so their Read only queues a fixup that fills the field later; the
 * field must keep its address until then.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Core/Asset.h"
#include "Core/GameObject.h"
#include "Core/Json.h"
#include "Core/Math.h"
#include "Core/Ref.h"
#include "Core/SerializeContext.h"

namespace engine {

// Names alone are enough here, as both types are used only by reference.
class TypeDescription;
template <class T>
class TypeBuilder;

// How a field's value is read from and written to a scene file.
template <class T, class Enable = void>
struct FieldTraits;

// bool has its own specialization because it counts as an integral type; the integer one below
// excludes it. The numbers 0 and 1 are refused here.
template <>
struct FieldTraits<bool> {
    static void Read(const Json& j, bool& v, LoadContext& c) {
        if (!j.is_boolean()) c.Fail("expected true or false");
        v = j.get<bool>();
    }
    static Json Write(bool v, SaveContext&) { return v; }
};

// Whole numbers are read only when the target type holds them, so a file never wraps a value.
template <class I>
struct FieldTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Read(const Json& j, I& v, LoadContext& c) {
        if (!FitsIn(j)) {
            c.Fail("expected a whole number from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                   std::to_string(std::numeric_limits<I>::max()));
        }
        // Read through the type the JSON library stores. A uint64_t value of 9223372036854775808
        // is one above the int64_t maximum and survives only on the unsigned path.
        v = j.is_number_unsigned() ? I(j.get<std::uint64_t>()) : I(j.get<std::int64_t>());
    }
    static Json Write(I v, SaveContext&) { return v; }

    // For uint8_t, 300 fails against the maximum of 255, -1 fails the sign test, and 1.0 is
    // refused because it is stored as a floating-point number.
    static bool FitsIn(const Json& j) {
        // Tested first, because is_number_integer is also true for unsigned values, and a large
        // one would wrap when read as int64_t.
        if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<I>::max());
        if (!j.is_number_integer()) return false;
        const std::int64_t i = j.get<std::int64_t>();
        // Unsigned types must leave here: the comparison below would turn the maximum of uint64_t
        // into -1.
        if constexpr (std::is_unsigned_v<I>) return i >= 0 && std::uint64_t(i) <= std::numeric_limits<I>::max();
        return i >= std::int64_t(std::numeric_limits<I>::min()) && i <= std::int64_t(std::numeric_limits<I>::max());
    }
};

// Enums are stored as their number and checked only against the range of the underlying type. A
// value without an enumerator is accepted, which combined flags need: HideFlags 5 is 1 | 4 and has
// no name of its own.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, LoadContext& c) {
        std::underlying_type_t<E> raw{};
        FieldTraits<std::underlying_type_t<E>>::Read(j, raw, c);
        v = E(raw);
    }
    static Json Write(E v, SaveContext&) { return std::underlying_type_t<E>(v); }
};

// Only finite numbers the target type can hold: 1e300 is refused, not turned into infinity.
template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void Read(const Json& j, F& v, LoadContext& c) {
        // Whole numbers count too, so 2 is read as 2.0.
        if (!j.is_number()) c.Fail("expected a number");
        const double d = j.get<double>();
        // Checked while still a double, before the narrowing below: 1e39 is finite here but beyond
        // the float maximum of about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<F>::max())) {
            c.Fail("the number is out of range");
        }
        v = F(d);
    }
    static Json Write(F v, SaveContext&) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& c) {
        if (!j.is_string()) c.Fail("expected a text");
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, SaveContext&) { return v; }
};

// The text under `key` of an object, "" when it is absent; any other kind of value is refused.
inline std::string ReadOptionalText(const Json& object, const char* key, LoadContext& c) {
    // A key that is present but null is not treated as absent; it fails the text check below.
    const auto found = object.find(key);
    if (found == object.end()) return "";
    FieldScope scope(c, key);
    std::string text;
    FieldTraits<std::string>::Read(*found, text, c);
    return text;
}

// Shared by the vector and rotation traits, which pass a pointer to their first component; N
// floats must lie one after another from there. The length has to match exactly, so [1, 2] is
// refused for a Vector3 and nothing is padded.
template <int N>
struct FloatArray {
    static void Read(const Json& j, float* out, LoadContext& c) {
        if (!j.is_array() || j.size() != size_t(N)) c.Fail("expected an array of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            FieldScope scope(c, size_t(i));
            FieldTraits<float>::Read(j[size_t(i)], out[i], c);
        }
    }
    static Json Write(const float* in) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(in[i]);
        return a;
    }
};

template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& v, LoadContext& c) { FloatArray<int(N)>::Read(j, &v[0], c); }
    static Json Write(const V& v, SaveContext&) { return FloatArray<int(N)>::Write(&v[0]); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static void Read(const Json& j, Quaternion& q, LoadContext& c) {
        Vector3 e;
        FloatArray<3>::Read(j, &e[0], c);
        q = math::Euler(e);
    }
    // Only the rotation is kept, not the angles it was read from, so the three numbers written
    // need not equal those in the loaded file.
    static Json Write(const Quaternion& q, SaveContext&) {
        Vector3 e = math::EulerAngles(q);
        return FloatArray<3>::Write(&e[0]);
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static void Read(const Json& j, std::vector<E>& v, LoadContext& c) {
        if (!j.is_array()) c.Fail("expected an array");
        // Cleared first so that each element starts from its defaults; otherwise a described
        // struct would keep old values for fields absent from the JSON.
        v.clear();
        // Sized once, before any element is read: a Ref element queues a fixup holding its own
        // address, and growing the vector inside the loop would move it.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            FieldScope scope(c, size_t(i));
            FieldTraits<E>::Read(j[i], v[i], c);
        }
    }
    static Json Write(const std::vector<E>& v, SaveContext& c) {
        Json a = Json::array();
        for (const E& e : v) a.push_back(FieldTraits<E>::Write(e, c));
        return a;
    }
};

// Resolves "type" on an object for a component reference; defined with the type registry.
Component* FindComponentForReference(GameObject& object, const std::type_info& wanted, const std::string& typeName,
                                     LoadContext& c);
std::string ReferenceTypeName(const Object& object);

// {"ref": "Root/Child"} names an object by its path from the file's root; a component
// reference may add {"type": "Name"} to pick one component type among several.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static void Read(const Json& j, Ref<T>& v, LoadContext& c) {
        // Emptied at once, so null needs no more work and the field holds no old target while its
        // fixup waits.
        v = nullptr;
        if (j.is_null()) return;
        // find() is called only on an object; every other kind of JSON takes end() and fails in
        // the next line with one message.
        const auto ref = j.is_object() ? j.find("ref") : j.end();
        if (ref == j.end() || !ref->is_string()) c.Fail("expected {\"ref\": \"path\"} or null");
        const auto type = j.find("type");
        if (type != j.end()) {
            FieldScope scope(c, "type");
            if (!type->is_string()) c.Fail("expected a text");
        }
        // The document outlives its fixups, so they keep pointers into it rather than copies.
        const std::string* path = &ref->template get_ref<const std::string&>();
        const std::string* typeName = type != j.end() ? &type->template get_ref<const std::string&>() : nullptr;
        // The fixup writes through this address, so the owner of the field must not move or be
        // destroyed before the fixups run.
        Ref<T>* slot = &v;
        c.AddFixup([slot, path, typeName, &c] {
            static const std::string kAny;
            *slot = Resolve(*path, typeName ? *typeName : kAny, c);
        });
    }
    // Called from the fixup, when a path may name an object that stands later in the file than the
    // reference to it.
    static T* Resolve(const std::string& path, const std::string& typeName, LoadContext& c) {
        GameObject* target = c.FindByPath(path);
        if (!target) c.Fail("broken reference: no object at \"" + path + "\"");
        if constexpr (std::is_same_v<T, GameObject>) {
            return target;
        } else if constexpr (std::is_same_v<T, Transform>) {
            // Every object gets its Transform on construction, so there is nothing to search for
            // and the type name is not looked at.
            return &target->transform();
        } else {
            Component* component = FindComponentForReference(*target, typeid(T), typeName, c);
            // One message covers both a missing component and one that is not a T.
            T* found = component ? component->template As<T>() : nullptr;
            if (!found) c.Fail("broken reference: \"" + path + "\" has no component of the wanted type");
            return found;
        }
    }
    static Json Write(const Ref<T>& v, SaveContext& c) {
        // A reference to a destroyed object is written like an empty one, as null.
        T* object = v.TryGet();
        if (!object) return nullptr;
        const GameObject* go = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            go = object;
        } else {
            go = &object->gameObject();
        }
        const std::string path = c.PathOf(*go);
        // Without a path there is nothing Read could look up, so the reference is written as null.
        if (path.empty()) return nullptr;
        Json j = {{"ref", path}};
        if constexpr (!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform>)
            j["type"] = ReferenceTypeName(*object);
        return j;
    }
};

// An asset by name: "Click".
template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    // Unlike object references, assets are loaded on the spot, with no fixup.
    static void Read(const Json& j, std::shared_ptr<A>& v, LoadContext& c) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) c.Fail("expected an asset name or null");
        const std::string name = j.get<std::string>();
        try {
            // Two failures are kept apart: an AssetError means the asset could not be loaded and
            // carries its reason, while a null result is reported as a missing name. Other
            // exceptions pass through.
            v = Assets::Load<A>(name);
        } catch (const AssetError& e) {
            c.Fail(std::string("broken asset \"") + name + "\": " + e.what());
        }
        if (!v) c.Fail("broken reference: no asset \"" + name + "\"");
    }
    // Just the name is stored, never the content, so loading again depends on Assets finding that
    // name.
    static Json Write(const std::shared_ptr<A>& v, SaveContext&) { return v ? Json(v->name) : Json(nullptr); }
};

// Object types are shut out even though they may have a Describe too, as GameObject does: they are
// referred to by path through Ref and not copied field by field.
template <class S>
concept DescribedStruct = !std::is_base_of_v<Object, S> && requires(TypeBuilder<S> & b) {
    S::Describe(b);
};

template <class S>
const TypeDescription& StructDescription();

// A plain record described by its own Describe: an object of its fields; absent fields keep
// their defaults.
template <class S>
struct FieldTraits<S, std::enable_if_t<DescribedStruct<S>>> {
    static void Read(const Json& j, S& v, LoadContext& c);
    static Json Write(const S& v, SaveContext& c);
};

}  // namespace engine
