/*
 * Turns the frame's look delta, scaled by the sensitivity setting, into a clamped pitch on this
 * object and a yaw on the player body.
 */
#include "Scripts/Player/mouseLook.h"

#include "Core/Math.h"
#include "Core/Types.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "Scripts/UI/IntensityValue.h"

namespace game {

void mouseLook::Update() {
    const engine::Vector2 d = UICanvasControllerInput::LookDirection();
    const float mouseX = d.x * IntensityValue::MouseSens;
    const float mouseY = d.y * IntensityValue::MouseSens;
    // The pitch accumulates and stops at the limits: 85 with a mouseY of -10 gives 90, not 95.
    xRotation = engine::math::Clamp(xRotation - mouseY, -90.0f, 90.0f);
    // The rotation is rebuilt only when the angle changed.
    if (!(xRotation == pitchDegrees_)) {
        pitch_ = engine::math::Euler(xRotation, 0.0f, 0.0f);
        pitchDegrees_ = xRotation;
    }
    transform().SetLocalRotation(pitch_);
    if (playerBody) playerBody->Rotate(engine::Vector3(0.0f, mouseX, 0.0f));
}

// Only stores the angle; the next Update applies it together with that frame's look delta.
void mouseLook::SetPitch(float degrees) { xRotation = engine::math::Clamp(degrees, -90.0f, 90.0f); }

void mouseLook::Describe(engine::TypeBuilder<mouseLook>& t) {
    t.Field("playerBody", &mouseLook::playerBody);
    t.Field("horiRotHelper", &mouseLook::horiRotHelper);
}

ENGINE_REGISTER_TYPE(mouseLook, engine::Behaviour);

}  // namespace game
