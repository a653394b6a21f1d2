/*
 * Holds the movement steps that the walker classes share, working on the flags each caller passes
 * in. Advance picks a walk mode, moves the controller, applies gravity and finally measures how
 * far the body really went. That measurement drives the footsteps and the walking animation, so
 * they follow actual motion rather than pressed keys. ResetOnStart should run before the first
 * Advance, as it gives the camera factor and footsteps their starting values.
 */
#include "Scripts/Player/WalkerBody.h"

#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Physics/Physics.h"
#include "Scenes/Template.h"
#include "Scripts/Gameplay/Level2.h"
#include "Scripts/Gameplay/SceanManeger.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "Time/Time.h"

namespace game {
namespace {

// Only warns; the later steps test each reference themselves, so a walker with a missing part
// keeps running without it.
void Require(bool present, const engine::Behaviour& self, const char* part) {
    if (present) return;
    engine::Debug::LogWarning("Walker on '" + self.gameObject().name + "': " + part + " is not set");
}

}  // namespace

void WalkerBody::SetUp(engine::Behaviour& self) {
    engine::Instantiate(engine::Resources::Load("Controller"), self.transform().parent());
    Require(bool(controller), self, "controller");
    Require(bool(groundCheck), self, "groundCheck");
    Require(bool(camAnimator), self, "camAnimator");
    Require(bool(Walking), self, "Walking");
}

void WalkerBody::BedSayOff() {
    Level2::PlayerIsInLevel2 = false;
    SceanManeger::BedSays = false;
}

void WalkerBody::ResetOnStart(const Flags& f) {
    // The const covers the struct, not the values its references point to, so these writes reach
    // the walker class's statics.
    f.speedM = 1.0f;
    if (Walking) Walking->mute = true;
    f.CamM = 1.0f;
    f.NormalWalking = true;
    PlayWalkingSound = false;
}

WalkerBody::MoveInput WalkerBody::ReadInput() {
    return {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"),
            UICanvasControllerInput::MoveDirection()};
}

void WalkerBody::Advance(engine::Behaviour& self, const Flags& f, MoveInput in) {
    // Uses the result measured at the end of the previous Advance, so the sound follows movement
    // one frame late.
    if (Walking) Walking->mute = !PlayWalkingSound;
    const bool sprint = UICanvasControllerInput::SprintState();
    f.Sprinting = sprint;
    f.NormalWalking = !sprint;
    // Keys and joystick add up unclamped, so both together reach 2 on an axis.
    float h = in.h + in.move.x;
    float v = in.v + in.move.y;
    if (f.Sprinting && !f.StopW) {
        SetMode(1.2f, f.CamM * 1.2f);
        f.speedM = f.sprintFactor;
        // A sprint always runs straight ahead at full input, whatever the stick says.
        h = 0.0f;
        v = 1.0f;
    }
    if (f.NormalWalking && !f.StopW) {
        SetMode(0.9f, f.CamM * 0.7f);
        f.speedM = 1.0f;
    }
    // Comes after sprint and walk so that its values win: 12 * 0.5 = 6 units a second. With sprint
    // also held, the straight-ahead input set above stays.
    if (f.SlowD && !f.StopW) {
        SetMode(0.7f, f.CamM * 0.5f);
        f.speedM = 0.5f;
    }
    // A zero factor stops walking only; Fall still applies gravity to a stopped walker.
    if (f.StopW) {
        SetMode(0.0f, 1.0f);
        f.speedM = 0.0f;
        SetCameraBool(kIswalking, false);
    }
    Fall(self, f, h, v);
    MeasureSpeed(self);
}

void WalkerBody::SetMode(float footstepPitch, float cameraSpeed) {
    if (Walking) Walking->pitch = footstepPitch;
    if (camAnimator) camAnimator->speed = cameraSpeed;
}

void WalkerBody::SetCameraBool(int id, bool value) {
    if (camAnimator) camAnimator->SetBool(id, value);
}

void WalkerBody::Fall(engine::Behaviour& self, const Flags& f, float h, float v) {
    const float dt = engine::Time::deltaTime();
    if (groundCheck) isGrounded = engine::Physics::CheckSphere(groundCheck->position(), groundDistance, groundMask);
    // A small downward speed replaces the accumulated fall and keeps the body pressed to the
    // ground. With Gravity -10 and dt 0.02, it becomes -2.2 below and moves the body down 0.044.
    if (isGrounded && velocity.y < 0.0f) velocity.y = -2.0f;
    if (!controller) return;
    const engine::Transform& body = self.transform();
    controller->Move((body.right() * h + body.forward() * v) * Speed * dt * f.speedM);
    // Time enters twice, once turning acceleration into speed and once turning speed into
    // distance.
    velocity.y += Gravity * dt;
    controller->Move(velocity * dt);
}

// A frame of no time (the clock stopped) moves nothing and counts as standing still.
void WalkerBody::MeasureSpeed(engine::Behaviour& self) {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 position = self.transform().position();
    // Measured from positions, so walking against a wall counts as standing still; 0.1 units in
    // 0.02 s gives 5, above the threshold of 1.
    speedPerSec = dt > 0.0f ? glm::distance(oldPosition, position) / dt : 0.0f;
    oldPosition = position;
    PlayWalkingSound = speedPerSec > 1.0f;
    SetCameraBool(kIswalking, PlayWalkingSound);
}

}  // namespace game
