#pragma once

#include "Core/Behaviour.h"
#include "Physics/Collider.h"

namespace game {

// A side trigger of a door: the guest entering it records from which side the door is approached,
// in the door class's own flag. Leaving changes nothing, so the side last entered holds, across
// scenes too.
template <class Door, bool Entering>
class SideTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        if (other.CompareTag("Player")) Door::IsItEntringOrExiting = Entering;
    }
};

}  // namespace game
