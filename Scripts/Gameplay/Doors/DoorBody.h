#pragma once

#include <string>

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Core/Types.h"

namespace game {

// What every door class does alike: the prompt, the lock, the two opening animations and the
// re-arm when its detector flag drops. Each door class keeps its own static flags and hands them
// in as `Flags`, so one door's lock or side never reaches another's; the story doors change the
// template through the hooks.
class DoorBody {
public:
    bool WorkIsDone = false;
    engine::Ref<engine::Animator> E_UiLocked;
    bool IsAlwaysOpen = false;
    engine::Ref<engine::Animator> DoorAnimator;
    engine::Ref<engine::AudioSource> OpenDoorSound;
    engine::Ref<engine::AudioSource> LockedDoorSound;

    // One door class's static flags and the detector flag of its number.
    struct Flags {
        engine::Static<bool>& DoorIsLocked;
        const engine::Static<bool>& IsItEntringOrExiting;
        const engine::Static<bool>& IsCloseToDoor;
    };

    virtual ~DoorBody() = default;

    template <class T>
    static void DescribeBody(engine::TypeBuilder<T>& t);

protected:
    // The start every door makes; reports missing parts and a scene without the door's detector.
    void StartDoor(engine::Behaviour& self, const Flags& f, bool lockedAtStart, bool hasDetector);
    // The template's frame: unlock, offer and act on E while close, re-arm once the flag drops.
    void StepDoor(const Flags& f);

    // Unlocks the door this frame besides `IsAlwaysOpen` (the key doors).
    virtual bool UnlockedThisFrame() const { return false; }
    // E at the locked door; the template only sounds the lock.
    virtual void OnLockedE() { StartSound(LockedDoorSound); }
    // After the opening's log line and door bool.
    virtual void OnOpened(bool entering) { (void)entering; }
    // Every frame the detector flag is false, before the re-arm test.
    virtual void OnCloseFlagFalse() {}

    void SetPrompt(bool shown);
    static void StartSound(const engine::Ref<engine::AudioSource>& source);

    bool StopSpamer_E_sprit = false;

private:
    void Open(const Flags& f);
    void Rearm();
    void SetDoorBool(const char* name, bool value);
};

template <class T>
void DoorBody::DescribeBody(engine::TypeBuilder<T>& t) {
    t.Field("WorkIsDone", static_cast<bool T::*>(&T::WorkIsDone));
    t.Field("E_UiLocked", static_cast<engine::Ref<engine::Animator> T::*>(&T::E_UiLocked));
    t.Field("IsAlwaysOpen", static_cast<bool T::*>(&T::IsAlwaysOpen));
    t.Field("DoorAnimator", static_cast<engine::Ref<engine::Animator> T::*>(&T::DoorAnimator));
    t.Field("OpenDoorSound", static_cast<engine::Ref<engine::AudioSource> T::*>(&T::OpenDoorSound));
    t.Field("LockedDoorSound", static_cast<engine::Ref<engine::AudioSource> T::*>(&T::LockedDoorSound));
}

}  // namespace game
