#pragma once

#include "Core/Behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

// Makes its object and children one moving body: their colliders meet trigger volumes (and, when
// they are triggers themselves, solid colliders too). The runtime simulates no forces; a body
// moves as its transform is moved, which is what a kinematic body is.
class Rigidbody : public Behaviour {
public:
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);

    void OnEnable() override;
    void OnDisable() override;

    // How many rigidbodies are enabled on active objects, anywhere.
    static int liveCount();

    static void Describe(TypeBuilder<Rigidbody>& t);

private:
    void WarnWhenDynamic() const;

    bool isKinematic_ = false;
};

}  // namespace engine
