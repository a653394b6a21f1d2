/*
 * Holds the program's one set of type descriptions and resolves names, C++ types and live objects
 * against it. Add fills the lookup tables and links descriptions to their bases; FindField and
 * FindMethod then walk those links from the derived type upwards. CallMethod goes from an object
 * to its description, from there to a method, and finally makes the call.
 */
#include "Core/Types.h"

#include <unordered_map>

#include "Core/Component.h"
#include "Core/GameObject.h"

namespace engine {
namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The maps and `all` hold raw pointers into `owned`, which gives up no entry, so a description
// handed out stays valid as long as the registry does.
struct Registry {
    std::vector<std::unique_ptr<TypeDescription>> owned;
    std::vector<const TypeDescription*> all;
    std::unordered_map<std::string, const TypeDescription*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, const TypeDescription*> byType;
};

Registry& State() {
    // Built on first use, so it is ready even when the first Add comes from a static initialiser
    // in another source file.
    static Registry registry;
    return registry;
}

}  // namespace

void TypeRegistry::Add(std::unique_ptr<TypeDescription> description) {
    Registry& r = State();
    TypeDescription* added = description.get();
    r.byName[added->name] = added;
    r.byType[added->type] = added;
    r.all.push_back(added);
    r.owned.push_back(std::move(description));
    // A base may register after its derived types; a type registered again replaces the earlier
    // description as every derived type's base, as it does in the lookup by type.
    for (const auto& d : r.owned) {
        // A type registered as its own base keeps void here and ends the chain.
        if (d->baseType == typeid(void)) continue;
        if (d.get() == added || d->baseType == added->type) d->base_ = Find(d->baseType);
    }
}

const TypeDescription* TypeRegistry::Find(std::string_view name) {
    auto it = State().byName.find(name);
    return it == State().byName.end() ? nullptr : it->second;
}

const TypeDescription* TypeRegistry::Find(std::type_index type) {
    auto it = State().byType.find(type);
    return it == State().byType.end() ? nullptr : it->second;
}

const TypeDescription* TypeRegistry::Of(const Object& object) {
    return object.type_ ? object.type_ : Find(typeid(object));
}

const std::vector<const TypeDescription*>& TypeRegistry::All() { return State().all; }

bool TypeRegistry::CallMethod(Object& target, std::string_view method, const Value& argument) {
    const TypeDescription* type = Of(target);
    if (!type) return false;
    auto found = type->FindMethod(method);
    if (!found) return false;
    const ValueKind given = KindOf(argument);
    // Kinds must be equal, with no conversion: an Int given to a Float method is refused. A method
    // without a parameter accepts any argument and ignores it.
    if (found.member->parameter != ValueKind::None && found.member->parameter != given) return false;
    // The method may belong to a base of the object's type, so the pointer is made by the cast of
    // the type that declared it.
    found.member->call(found.owner->cast(target), argument);
    return true;
}

TypeDescription::Found<FieldDescription> TypeDescription::FindField(std::string_view fieldName) const {
    for (const TypeDescription* t = this; t; t = t->base()) {
        for (const FieldDescription& f : t->fields) {
            if (f.name == fieldName) return {&f, t};
        }
    }
    return {};
}

TypeDescription::Found<MethodDescription> TypeDescription::FindMethod(std::string_view methodName) const {
    for (const TypeDescription* t = this; t; t = t->base()) {
        for (const MethodDescription& m : t->methods) {
            if (m.name == methodName) return {&m, t};
        }
    }
    return {};
}

// Returns the first component, in the object's order, that passes both tests. An empty typeName
// drops the first test; a wanted type that is not registered drops the second.
Component* FindComponentForReference(GameObject& object, const std::type_info& wanted, const std::string& typeName,
                                     LoadContext& c) {
    const TypeDescription* named = nullptr;
    if (!typeName.empty()) {
        named = TypeRegistry::Find(typeName);
        if (!named) c.Fail("unknown type \"" + typeName + "\"");
    }
    const TypeDescription* wantedType = TypeRegistry::Find(std::type_index(wanted));
    for (const auto& component : object.components()) {
        const TypeDescription* actual = TypeRegistry::Of(*component);
        if (!actual) continue;
        if (named && !actual->IsA(*named)) continue;
        if (wantedType && !actual->IsA(*wantedType)) continue;
        return component.get();
    }
    return nullptr;
}

std::string ReferenceTypeName(const Object& object) {
    const TypeDescription* type = TypeRegistry::Of(object);
    return type ? type->name : "";
}

}  // namespace engine
