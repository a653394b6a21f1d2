#pragma once

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/LayerMask.h"
#include "Core/Math.h"
#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Core/Types.h"
#include "Physics/CharacterController.h"
#include "Physics/LayerMaskField.h"

namespace game {

// What the four walker classes do alike: their instance fields and the steps they share. Each
// walker class keeps its own static flag set and hands it in as `Flags`, so a write to one
// class's set never reaches the walker of another.
class WalkerBody {
public:
    engine::Ref<engine::Animator> camAnimator;
    engine::Ref<engine::Transform> groundCheck;
    float groundDistance = 0.4f;
    engine::LayerMask groundMask;
    float Gravity = -10.0f;
    engine::Ref<engine::CharacterController> controller;
    float Speed = 12.0f;
    bool isGrounded = false;
    engine::Ref<engine::AudioSource> Walking;
    bool PlayWalkingSound = false;
    float speedPerSec = 3.0f;
    float jumpHight = 3.0f;

    // One walker class's static flags.
    struct Flags {
        bool& StopW;
        bool& Sprinting;
        bool& NormalWalking;
        bool& SlowD;
        float& speedM;
        float& CamM;
        float sprintFactor;
    };

    // This frame's move input: the named axes and the on-screen joystick.
    struct MoveInput {
        float h = 0.0f;
        float v = 0.0f;
        engine::Vector2 move{0.0f};
    };

    // The bed hook, bound in the scene data: the zone and culling flags that a bed raised while
    // the guest slept fall back, so the floors are culled again.
    void BedSayOff();

    template <class T>
    static void DescribeBody(engine::TypeBuilder<T>& t);

protected:
    // The on-screen controls, under the walker's parent; reports the parts that are missing.
    void SetUp(engine::Behaviour& self);
    // The start resets that every variant makes; `CharacterControler2` keeps `StopW` and `CanS`.
    void ResetOnStart(const Flags& f);
    static MoveInput ReadInput();
    // Footsteps, walk mode, ground test, walking, falling and the speed measure.
    void Advance(engine::Behaviour& self, const Flags& f, MoveInput in);
    // The camera animator's parameters, set every frame, by id.
    static constexpr int kIswalking = engine::Animator::StringToHash("Iswalking");
    static constexpr int kJumpScare = engine::Animator::StringToHash("JumpScare");
    void SetCameraBool(int id, bool value);

    engine::Vector3 velocity{0.0f};
    engine::Vector3 oldPosition{0.0f};
    bool SpamStoper = false;

private:
    void SetMode(float footstepPitch, float cameraSpeed);
    void Fall(engine::Behaviour& self, const Flags& f, float h, float v);
    void MeasureSpeed(engine::Behaviour& self);
};

template <class T>
void WalkerBody::DescribeBody(engine::TypeBuilder<T>& t) {
    t.Field("camAnimator", static_cast<engine::Ref<engine::Animator> T::*>(&T::camAnimator));
    t.Field("groundCheck", static_cast<engine::Ref<engine::Transform> T::*>(&T::groundCheck));
    t.Field("groundDistance", static_cast<float T::*>(&T::groundDistance));
    t.Field("groundMask", static_cast<engine::LayerMask T::*>(&T::groundMask));
    t.Field("Gravity", static_cast<float T::*>(&T::Gravity));
    t.Field("controller", static_cast<engine::Ref<engine::CharacterController> T::*>(&T::controller));
    t.Field("Speed", static_cast<float T::*>(&T::Speed));
    t.Field("isGrounded", static_cast<bool T::*>(&T::isGrounded));
    t.Field("Walking", static_cast<engine::Ref<engine::AudioSource> T::*>(&T::Walking));
    t.Field("PlayWalkingSound", static_cast<bool T::*>(&T::PlayWalkingSound));
    t.Field("speedPerSec", static_cast<float T::*>(&T::speedPerSec));
    t.Field("jumpHight", static_cast<float T::*>(&T::jumpHight));
    t.Method("BedSayOff", static_cast<void (T::*)()>(&T::BedSayOff));
}

}  // namespace game
