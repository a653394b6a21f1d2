#pragma once

#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Transform.h"

namespace game {

// A door's close-and-facing detector: while the guest is inside its volume it decides every frame
// whether the guest faces the door and publishes the answer in its door number's static flag. An E
// while facing holds the published state for 1.25 s of scaled time, so a door that has just opened
// does not re-arm (and close) the moment the guest turns to walk through.
class CheckIfCloseDoorCollider : public engine::Behaviour {
public:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    virtual void SetIsCloseToDoor(bool isCloseToDoor) = 0;

private:
    bool _IsInToDoor = false;
    engine::Ref<engine::Transform> _player;
    float _timer = 0.0f;
};

}  // namespace game
