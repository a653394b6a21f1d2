#pragma once

#include <limits>

#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Transform.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Turns the view from the look pad's delta of this frame, scaled by the look sensitivity: it
// pitches its own object (the camera) and turns the player's body about its up axis. The delta
// is already this frame's finger movement, so frame time plays no part.
class mouseLook : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> playerBody;
    engine::Ref<engine::Transform> horiRotHelper;

    void Update() override;
    // Turns the view to this pitch (degrees, positive looking down), from which the look goes on.
    void SetPitch(float degrees);

    static void Describe(engine::TypeBuilder<mouseLook>& t);

private:
    // Degrees, positive looking down.
    float xRotation = 0.0f;
    // The pitch last turned into a rotation: a still view reuses it.
    float pitchDegrees_ = std::numeric_limits<float>::quiet_NaN();
    engine::Quaternion pitch_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
