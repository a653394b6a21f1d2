#pragma once

#include <string_view>

#include "Core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a game object. Its object outlives it.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

}  // namespace engine
