/*
 * Describes C++ types at run time, so that fields can be read and written as JSON and methods
 * called by name. ENGINE_REGISTER_TYPE runs Register<T, Base> during static initialisation; that
 * fills a TypeDescription, lets the type's own Describe add members through a TypeBuilder, and
 * hands the result to the registry. The builder wraps member pointers in functions taking `void*`,
 * so callers need no knowledge of T. Plain structs with a Describe use the same builder but keep
 * their description outside the registry.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/Component.h"
#include "Core/Json.h"
#include "Core/SerializeContext.h"
#include "Core/Value.h"

namespace engine {

class Component;

struct FieldDescription {
    std::string name;
    std::function<void(void* self, const Json& value, LoadContext& context)> read;
    std::function<Json(const void* self, SaveContext& context)> write;
};

struct MethodDescription {
    std::string name;
    // None means the method takes no argument; any other kind must match the given value exactly.
    ValueKind parameter = ValueKind::None;
    std::function<void(void* self, const Value& argument)> call;
};

// One description per type serves loading, saving, delayed calls, event bindings and
// animation events. `self` pointers are always of the describing type itself.
class TypeDescription {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    // Left empty for types that are not components, are abstract or have no default constructor,
    // so test it before calling.
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Object&)> cast;
    std::vector<FieldDescription> fields;
    std::vector<MethodDescription> methods;

    const TypeDescription* base() const { return base_; }
    // Compares descriptions by address along the base chain. A type is its own kind, so IsA(*this)
    // is true.
    bool IsA(const TypeDescription& other) const {
        for (const TypeDescription* t = this; t; t = t->base_) {
            if (t == &other) return true;
        }
        return false;
    }

    // The member together with the type that declares it. The owner matters because the member's
    // functions take a pointer to that type, which the owner's `cast` supplies.
    template <class Member>
    struct Found {
        const Member* member = nullptr;
        const TypeDescription* owner = nullptr;
        explicit operator bool() const { return member != nullptr; }
    };
    Found<FieldDescription> FindField(std::string_view fieldName) const;
    Found<MethodDescription> FindMethod(std::string_view methodName) const;

private:
    friend class TypeRegistry;
    // Linked by the registry as descriptions arrive, in whatever order their files register them.
    const TypeDescription* base_ = nullptr;
};

class TypeRegistry {
public:
    static const TypeDescription* Find(std::string_view name);
    static const TypeDescription* Find(std::type_index type);
    static const TypeDescription* Of(const Object& object);
    static const std::vector<const TypeDescription*>& All();

    // Calls a described method on the object; false when the type has no such method or the
    // argument does not fit.
    static bool CallMethod(Object& target, std::string_view method, const Value& argument);

    template <class T, class Base>
    static bool Register(const char* name);

    static void Add(std::unique_ptr<TypeDescription> description);
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDescription& d) : d_(d) {}

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member);

    template <class F, class G>
    TypeBuilder& Property(std::string name, G (T::*get)() const, void (T::*set)(F));

    TypeBuilder& Method(std::string name, void (T::*m)()) {
        d_.methods.push_back(
            {std::move(name), ValueKind::None, [m](void* self, const Value&) { (static_cast<T*>(self)->*m)(); }});
        return *this;
    }
    // ValueTraitsOf strips const and references, so a method taking `const std::string&` is
    // recorded with kind String. An argument type without ValueTraits does not compile.
    template <class A>
    TypeBuilder& Method(std::string name, void (T::*m)(A)) {
        d_.methods.push_back({std::move(name), ValueTraitsOf<A>::kind, [m](void* self, const Value& v) {
                                  (static_cast<T*>(self)->*m)(ValueTraitsOf<A>::From(v));
                              }});
        return *this;
    }
    // For static functions: `self` is ignored, though CallMethod still needs an object to find the
    // type.
    TypeBuilder& Method(std::string name, void (*f)()) {
        d_.methods.push_back({std::move(name), ValueKind::None, [f](void*, const Value&) { f(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& Method(std::string name, void (*f)(A)) {
        d_.methods.push_back(
            {std::move(name), ValueTraitsOf<A>::kind, [f](void*, const Value& v) { f(ValueTraitsOf<A>::From(v)); }});
        return *this;
    }

private:
    TypeDescription& d_;
};

// A Describe inherited from a base and written for TypeBuilder<Base>& does not match here, so the
// base's members are not described twice; they are found through the base link instead.
template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};

template <class T, class Base>
bool TypeRegistry::Register(const char* name) {
    // Type tests follow the registered bases, so each must be the nearest registered public base.
    static_assert(std::is_same_v<T, Base> || std::is_convertible_v<T*, Base*>, "the base must be a public base");
    auto d = std::make_unique<TypeDescription>();
    d->name = name;
    d->type = typeid(T);
    if constexpr (!std::is_same_v<T, Base>) d->baseType = typeid(Base);
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        d->create = [] {
            // Objects made here carry their description in `type_`, which spares TypeRegistry::Of
            // the lookup by typeid. It is read when the object is created, by which time Register
            // has set it.
            auto component = std::unique_ptr<Component>(new T());
            component->type_ = Object::described_<T>;
            Behaviour::Classify<T>(*component);
            return component;
        };
    }
    // The pointer becomes a T* before it becomes `void*`. The builder's static_cast<T*> relies on
    // this, since a base subobject may lie at another address.
    d->cast = [](Object& o) -> void* { return o.As<T>(); };
    if constexpr (Describable<T>) {
        TypeBuilder<T> builder(*d);
        T::Describe(builder);
    }
    // Must come before the move below, after which `d` is empty.
    Object::described_<T> = d.get();
    Add(std::move(d));
    // The result carries no information; it gives the registration macro a value to initialise its
    // static with.
    return true;
}

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers a component type and its description under its own name, from a static initialiser.
#define ENGINE_REGISTER_TYPE(T, Base)                                                   \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineTypeRegistered_, __LINE__) = \
        ::engine::TypeRegistry::Register<T, Base>(#T)

}  // namespace engine

#include "Core/FieldTraits.h"

namespace engine {

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, F T::*member) {
    d_.fields.push_back({std::move(name),
                         [member](void* self, const Json& j, LoadContext& c) {
                             FieldTraits<F>::Read(j, static_cast<T*>(self)->*member, c);
                         },
                         [member](const void* self, SaveContext& c) {
                             return FieldTraits<F>::Write(static_cast<const T*>(self)->*member, c);
                         }});
    return *this;
}

template <class T>
template <class F, class G>
TypeBuilder<T>& TypeBuilder<T>::Property(std::string name, G (T::*get)() const, void (T::*set)(F)) {
    using V = std::remove_cvref_t<F>;
    d_.fields.push_back({std::move(name),
                         [set](void* self, const Json& j, LoadContext& c) {
                             // The setter receives a complete value, so the JSON is read into a
                             // temporary first, and whatever the setter does besides storing also
                             // happens on loading.
                             V value{};
                             FieldTraits<V>::Read(j, value, c);
                             (static_cast<T*>(self)->*set)(value);
                         },
                         [get](const void* self, SaveContext& c) {
                             return FieldTraits<V>::Write((static_cast<const T*>(self)->*get)(), c);
                         }});
    return *this;
}

}  // namespace engine

namespace engine {

// Built on the first call for each S. It has no base link, so FindField sees just the fields that
// S's own Describe adds.
template <class S>
const TypeDescription& StructDescription() {
    static const TypeDescription description = [] {
        TypeDescription d;
        d.name = typeid(S).name();
        TypeBuilder<S> builder(d);
        S::Describe(builder);
        return d;
    }();
    return description;
}

template <class S>
void FieldTraits<S, std::enable_if_t<DescribedStruct<S>>>::Read(const Json& j, S& v, LoadContext& c) {
    if (!j.is_object()) c.Fail("expected an object");
    const TypeDescription& d = StructDescription<S>();
    // Walks the keys in the JSON, not the described fields: a field the JSON leaves out keeps the
    // value `v` already had. The scope opens before the lookup, so an unknown key fails within its
    // own scope.
    for (auto it = j.begin(); it != j.end(); ++it) {
        FieldScope scope(c, it.key(), FieldPart::Kind::Member);
        auto found = d.FindField(it.key());
        if (!found) c.Fail("unknown field");
        found.member->read(&v, it.value(), c);
    }
}

template <class S>
Json FieldTraits<S, std::enable_if_t<DescribedStruct<S>>>::Write(const S& v, SaveContext& c) {
    Json j = Json::object();
    // Writes every described field, including those that still hold their default.
    for (const FieldDescription& f : StructDescription<S>().fields) j[f.name] = f.write(&v, c);
    return j;
}

}  // namespace engine
