/*
 * Builds game objects, changes their active state and finds them by name or tag. The current World
 * makes the object and holds the list that the searches walk, so creation, activation, attaching
 * and reparenting each end by telling it. A file-wide counter grows on construction, destruction
 * and a real change of the active flag.
 */
#include "Core/GameObject.h"

#include "Core/Types.h"
#include "Core/World.h"

namespace engine {

namespace {
uint64_t stateCounter = 0;
}  // namespace

uint64_t GameObject::stateVersion() { return stateCounter; }

// The transform goes straight into components_ instead of through Attach, so it is the first
// component and OnComponentAdded is not called for it.
GameObject::GameObject() {
    ++stateCounter;
    name = "GameObject";
    type_ = described_<GameObject>;
    auto transform = std::make_unique<Transform>();
    transform->type_ = described_<Transform>;
    transform->owner_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() { ++stateCounter; }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* go = World::Current().CreateObject();
    go->name = std::move(name);
    go->sceneHandle_ = parent ? parent->gameObject().sceneHandle() : World::Current().creationScene();
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->transform_->MarkMoved();
    }
    World::Current().OnActiveChanged(*go);
    return go;
}

int GameObject::sceneHandle() const {
    // Only the root's stored handle counts, so moving a root to another scene takes its whole
    // subtree along without touching the children.
    const Transform& root = const_cast<Transform*>(transform_)->root();
    return root.gameObject().sceneHandle_;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again leaves the counter alone and does not call the world.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ++stateCounter;
    World::Current().OnActiveChanged(*this);
}

// The component must not be null. Its type and owner are set before the world hears of it.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // A component made from code and handed over is described here, once.
    if (!raw->type_) raw->type_ = TypeRegistry::Find(typeid(*raw));
    raw->owner_ = this;
    components_.push_back(std::move(component));
    World::Current().OnComponentAdded(*this, *raw);
    return raw;
}

void GameObject::OnParentChanged(int previousScene) {
    // An object that has just become a root now answers for its own scene, so its stored handle,
    // unread while it had a parent, is refreshed.
    if (!transform_->parent()) sceneHandle_ = previousScene;
    World::Current().OnActiveChanged(*this);
}

const std::vector<GameObject*>& GameObject::AllObjects() { return World::Current().objects(); }

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* go : AllObjects()) {
        if (go->activeInHierarchy_ && go->name == name) return go;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : AllObjects()) {
        if (go->activeInHierarchy_ && go->tag == tag) return go;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : AllObjects()) {
        if (go->activeInHierarchy_ && go->tag == tag) out.push_back(go);
    }
    return out;
}

void GameObject::Describe(TypeBuilder<GameObject>& t) { t.Method("SetActive", &GameObject::SetActive); }

ENGINE_REGISTER_TYPE(GameObject, GameObject);

}  // namespace engine
