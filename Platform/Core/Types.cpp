#include "Core/Types.h"

#include <map>

#include "Core/Component.h"
#include "Core/GameObject.h"

namespace engine {
namespace {

struct Registry {
    std::vector<std::unique_ptr<TypeDescription>> owned;
    std::vector<const TypeDescription*> all;
    std::map<std::string, const TypeDescription*, std::less<>> byName;
    std::map<std::type_index, const TypeDescription*> byType;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void TypeRegistry::Add(std::unique_ptr<TypeDescription> description) {
    Registry& r = State();
    r.byName[description->name] = description.get();
    r.byType[description->type] = description.get();
    r.all.push_back(description.get());
    r.owned.push_back(std::move(description));
}

const TypeDescription* TypeRegistry::Find(std::string_view name) {
    auto it = State().byName.find(name);
    return it == State().byName.end() ? nullptr : it->second;
}

const TypeDescription* TypeRegistry::Find(std::type_index type) {
    auto it = State().byType.find(type);
    return it == State().byType.end() ? nullptr : it->second;
}

const TypeDescription* TypeRegistry::Of(const Object& object) { return Find(typeid(object)); }

const std::vector<const TypeDescription*>& TypeRegistry::All() { return State().all; }

bool TypeRegistry::CallMethod(Object& target, std::string_view method, const Value& argument) {
    const TypeDescription* type = Of(target);
    if (!type) return false;
    auto found = type->FindMethod(method);
    if (!found) return false;
    const ValueKind given = KindOf(argument);
    if (found.member->parameter != ValueKind::None && found.member->parameter != given) return false;
    found.member->call(found.owner->cast(target), argument);
    return true;
}

const TypeDescription* TypeDescription::base() const {
    return baseType == typeid(void) ? nullptr : TypeRegistry::Find(baseType);
}

bool TypeDescription::IsA(const TypeDescription& other) const {
    for (const TypeDescription* t = this; t; t = t->base()) {
        if (t == &other) return true;
    }
    return false;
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
