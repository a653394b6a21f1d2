/*
 * Turns the listener lists of scene data into bound calls, runs those calls and writes them back
 * as JSON. Reading has two stages: each entry's method name is stored at once, while its target
 * and argument wait for a fixup, because the target may be an object not yet made. The fixup finds
 * the object by path, picks the object or one of its components, and lets the method's parameter
 * kind decide how the argument is read. Writing goes the other way, from live references to paths
 * and type names.
 */
#include "Core/Event.h"

#include "Core/GameObject.h"
#include "Core/Log.h"

namespace engine {
namespace {

// The first component that is of the named type or derives from it wins, so with two matches the
// order of components decides. The code after a Fail relies on it not returning: `*type` is used
// with no further check.
Object* ResolveTarget(GameObject& object, const std::string& typeName, LoadContext& c) {
    if (typeName.empty() || typeName == "GameObject") return &object;
    const TypeDescription* type = TypeRegistry::Find(typeName);
    if (!type) c.Fail("unknown type \"" + typeName + "\"");
    for (const auto& component : object.components()) {
        const TypeDescription* actual = TypeRegistry::Of(*component);
        if (actual && actual->IsA(*type)) return component.get();
    }
    c.Fail("broken reference: \"" + object.name + "\" has no " + typeName);
    return nullptr;
}

template <class T>
Value ReadPlain(const Json& j, LoadContext& c) {
    T value{};
    FieldTraits<T>::Read(j, value, c);
    return value;
}

// `kind` comes from the method's parameter, not from the JSON. An entry that has an "argument"
// key, even a null one, is therefore refused when the method takes none.
Value ReadArgument(const Json& j, ValueKind kind, LoadContext& c) {
    FieldScope scope(c, "argument");
    if (kind == ValueKind::None) c.Fail("the method takes no argument");
    switch (kind) {
        case ValueKind::None:
            break;
        case ValueKind::Bool:
            return ReadPlain<bool>(j, c);
        case ValueKind::Int:
            return ReadPlain<int>(j, c);
        case ValueKind::Float:
            return ReadPlain<float>(j, c);
        case ValueKind::String:
            return ReadPlain<std::string>(j, c);
        case ValueKind::Vector2:
            return ReadPlain<Vector2>(j, c);
        case ValueKind::Vector3:
            return ReadPlain<Vector3>(j, c);
        case ValueKind::Object: {
            // An explicit null still counts as a fixed argument: the method receives an empty
            // reference, not the event's own value.
            if (j.is_null()) return Ref<Object>();
            if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
                c.Fail(R"(expected {"ref": "path"} or null)");
            const std::string path = j["ref"].get<std::string>();
            GameObject* go = c.FindByPath(path);
            if (!go) c.Fail("broken reference: no object at \"" + path + "\"");
            return Ref<Object>(ResolveTarget(*go, ReadOptionalText(j, "type", c), c));
        }
    }
    return {};
}

Json WriteArgument(const Value& v, SaveContext& c) {
    switch (KindOf(v)) {
        case ValueKind::None:
            return nullptr;
        case ValueKind::Bool:
            return std::get<bool>(v);
        case ValueKind::Int:
            return std::get<int>(v);
        case ValueKind::Float:
            return std::get<float>(v);
        case ValueKind::String:
            return std::get<std::string>(v);
        case ValueKind::Vector2:
            return Json::array({std::get<Vector2>(v).x, std::get<Vector2>(v).y});
        case ValueKind::Vector3: {
            const Vector3 x = std::get<Vector3>(v);
            return Json::array({x.x, x.y, x.z});
        }
        case ValueKind::Object: {
            Object* o = std::get<Ref<Object>>(v).TryGet();
            // A reference whose object is gone is saved as null, which reads back as an empty
            // reference.
            if (!o) return nullptr;
            auto* go = dynamic_cast<GameObject*>(o);
            if (go) return Json{{"ref", c.PathOf(*go)}};
            auto* component = dynamic_cast<Component*>(o);
            return Json{{"ref", c.PathOf(component->gameObject())}, {"type", ReferenceTypeName(*o)}};
        }
    }
    return nullptr;
}

}  // namespace

void PersistentCall::Call(const Value& passed) const {
    Object* object = target.TryGet();
    if (!object) return;
    // The fixed argument wins; the event's value is used only when the entry had none.
    const Value& arg = argument ? *argument : passed;
    // A copy, so the name reported by the guard and the warning stays the same even if the method
    // renames the target.
    const std::string name = object->name;
    Guard::Run(name, method, [&] {
        if (!TypeRegistry::CallMethod(*object, method, arg)) {
            Debug::LogWarning("Event listener " + method + " on '" + name + "' could not be called");
        }
    });
}

void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, LoadContext& c) {
    if (!j.is_array()) c.Fail("expected an array of listeners");
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        FieldScope scope(c, i);
        const Json& entry = j[i];
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
            !entry.contains("method") || !entry["method"].is_string()) {
            c.Fail(R"(a listener needs "target" and "method")");
        }
        const std::string path = entry["target"].get<std::string>();
        const std::string typeName = ReadOptionalText(entry, "type", c);
        // Each entry adds exactly one call, even before its target is known, so `out[i]` in the
        // fixup belongs to entry `i`.
        out.push_back({});
        out.back().method = entry["method"].get<std::string>();
        // The document outlives its fixups. By index, not by pointer: the vector grows meanwhile.
        const Json* argument = entry.contains("argument") ? &entry["argument"] : nullptr;
        // `out` and `c` are held by reference: the event that owns the vector must neither move
        // nor be destroyed before the fixups have run.
        c.AddFixup([&out, i, path, typeName, argument, &c] {
            PersistentCall& call = out[i];
            GameObject* go = c.FindByPath(path);
            if (!go) c.Fail("broken reference: no object at \"" + path + "\"");
            Object* target = ResolveTarget(*go, typeName, c);
            // The lookup uses the target's actual type, so a listener that names a base type can
            // still call a method described only on the derived one.
            const TypeDescription* type = TypeRegistry::Of(*target);
            auto method = type ? type->FindMethod(call.method) : TypeDescription::Found<MethodDescription>{};
            if (!method) c.Fail("no method \"" + call.method + "\" on " + (type ? type->name : std::string("it")));
            call.target = target;
            if (argument) call.argument = ReadArgument(*argument, method.member->parameter, c);
        });
    }
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls, SaveContext& c) {
    Json a = Json::array();
    for (const PersistentCall& call : calls) {
        Object* target = call.target.TryGet();
        // A call whose target is gone is dropped, so three calls with the second target missing
        // give an array of two.
        if (!target) continue;
        auto* component = dynamic_cast<Component*>(target);
        const GameObject& go = component ? component->gameObject() : *dynamic_cast<GameObject*>(target);
        Json j = {{"target", c.PathOf(go)}};
        if (component) j["type"] = ReferenceTypeName(*target);
        j["method"] = call.method;
        // The key is left out when there is no fixed argument; after a reload the call again
        // passes on the event's value.
        if (call.argument) j["argument"] = WriteArgument(*call.argument, c);
        a.push_back(j);
    }
    return a;
}

}  // namespace engine
