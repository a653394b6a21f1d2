/*
 * Turns live object trees into the JSON of an object file. Write makes one FileSaveContext for the
 * whole call, and WriteObject carries it down through child objects and, by way of WriteComponent,
 * to each field's own writer. A reference anywhere in the trees is therefore named against the
 * same set of roots.
 */
#include "Scenes/SceneFileWriter.h"

#include "Core/GameObject.h"
#include "Core/SerializeContext.h"
#include "Core/Types.h"

namespace engine {
namespace {

// References name their object by the names from its root, which must be one of the written roots.
class FileSaveContext final : public SaveContext {
public:
    // Keeps a reference to the caller's vector, which must outlive the context.
    explicit FileSaveContext(const std::vector<GameObject*>& roots) : roots_(roots) {}

    // Climbs to the topmost object, putting each parent's name in front: NewGame under Menu under
    // Canvas gives "Canvas/Menu/NewGame". The top is matched by identity, not by name; an empty
    // result means it is not one of the roots.
    std::string PathOf(const GameObject& object) override {
        std::string path = object.name;
        const Transform* t = &object.transform();
        for (; t->parent(); t = t->parent()) path = t->parent()->gameObject().name + "/" + path;
        for (const GameObject* root : roots_) {
            if (root == &t->gameObject()) return path;
        }
        return "";
    }

private:
    const std::vector<GameObject*>& roots_;
};

bool Saved(const Object& object) {
    return !HasAll(object.hideFlags, HideFlags::DontSaveInEditor) &&
           !HasAll(object.hideFlags, HideFlags::DontSaveInBuild);
}

Json WriteComponent(const Component& component, SaveContext& c) {
    const TypeDescription* type = TypeRegistry::Of(component);
    Json j = {{"type", type->name}};
    // Put in order from base to derived, so a derived type's field replaces a base field of the
    // same name.
    std::vector<const TypeDescription*> chain;
    for (const TypeDescription* t = type; t; t = t->base()) chain.insert(chain.begin(), t);
    for (const TypeDescription* t : chain) {
        void* self = t->cast(const_cast<Component&>(component));
        for (const FieldDescription& f : t->fields) j[f.name] = f.write(self, c);
    }
    return j;
}

Json WriteObject(const GameObject& go, SaveContext& c) {
    const Transform& t = go.transform();
    Json j = {{"name", go.name}, {"tag", go.tag}, {"layer", go.layer}, {"active", go.activeSelf()}};
    j["position"] = FieldTraits<Vector3>::Write(t.localPosition(), c);
    j["rotation"] = FieldTraits<Quaternion>::Write(t.localRotation(), c);
    j["scale"] = FieldTraits<Vector3>::Write(t.localScale(), c);
    Json components = Json::array();
    for (const auto& component : go.components()) {
        // The transform is already written as position, rotation and scale, and WriteComponent
        // needs a type description to work from.
        if (dynamic_cast<const Transform*>(component.get()) || !TypeRegistry::Of(*component)) continue;
        if (!Saved(*component)) continue;
        components.push_back(WriteComponent(*component, c));
    }
    j["components"] = components;
    Json children = Json::array();
    for (const Transform* child : t.children()) {
        // Skipping a child drops its whole subtree.
        if (!Saved(child->gameObject())) continue;
        children.push_back(WriteObject(child->gameObject(), c));
    }
    j["children"] = children;
    return j;
}

}  // namespace

Json SceneFileWriter::Write(const std::vector<GameObject*>& roots) {
    FileSaveContext c(roots);
    Json objects = Json::array();
    for (const GameObject* root : roots) {
        if (Saved(*root)) objects.push_back(WriteObject(*root, c));
    }
    return Json{{"objects", objects}};
}

}  // namespace engine
