/*
 * Declares the scene object: a named, tagged owner of components whose place in the hierarchy is
 * kept by its Transform. Typed lookups run over the component list through Object::As, either on
 * one object, down through the transform's children, or across the world's list of objects.
 * Searches that skip inactive objects read activeInHierarchy_, not the object's own flag.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/Component.h"
#include "Core/Ref.h"
#include "Core/Transform.h"

namespace engine {

template <class T>
class TypeBuilder;
class Scene;

class GameObject final : public Object {
public:
    // A new object, active, at the root of the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() const { return *transform_; }
    // Told by the scene manager, which keeps the scenes.
    Scene scene() const;
    int sceneHandle() const;

    // The static type is known here, so the description and the behaviour classification are set
    // before Attach announces the component. If T is not registered, described_<T> is null and
    // Attach looks the type up by typeid instead.
    template <class T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        raw->type_ = described_<T>;
        Behaviour::Classify<T>(*raw);
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        // Components are tried in the order they were attached, the transform first, so with
        // several matches the earliest wins.
        for (const auto& c : components_) {
            if (auto* t = c->As<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Depth first, this object before its children. Without includeInactive an inactive object
    // ends the search of its whole branch: if the first child is inactive and both children hold a
    // T, the second child's is returned.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        // One vector is passed down the whole recursion, so the result lists a parent's components
        // before those of its children.
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only.
    static GameObject* Find(std::string_view name);
    // Changes whenever an object is made or destroyed or its own active flag changes: with
    // Transform::hierarchyVersion, a cheap test for "every object is where and as it was".
    static uint64_t stateVersion();
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* go : AllObjects()) {
            if (!includeInactive && !go->activeInHierarchy_) continue;
            go->AppendComponents(out);
        }
        return out;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (GameObject* go : AllObjects()) {
            if (!includeInactive && !go->activeInHierarchy_) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    static void Describe(TypeBuilder<GameObject>& t);

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    GameObject();
    static const std::vector<GameObject*>& AllObjects();

    Component* Attach(std::unique_ptr<Component> component);
    // Adds to `out` without clearing it, which lets the searches gather many objects into one
    // vector.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = c->As<T>()) out.push_back(t);
        }
    }
    void OnParentChanged(int previousScene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    // Owns the components. Each lives in its own allocation, so raw pointers such as transform_
    // stay valid when the vector grows.
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true: until it is set, Find and the searches for
    // active objects pass this object over.
    bool activeInHierarchy_ = false;
    bool inWorld_ = false;
    bool destroying_ = false;
    // Read through the root only; in a child it may be out of date, so use sceneHandle().
    int sceneHandle_ = 0;
    // Where the world holds this object: in its list of all objects (once admitted) and among
    // the objects it owns.
    std::size_t worldIndex_ = 0;
    std::size_t ownedIndex_ = 0;
};

// Defined here because it needs the complete GameObject. The owner is set in Attach, so a
// component's constructor cannot use these lookups.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
