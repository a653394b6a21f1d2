#pragma once

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Types.h"

namespace game {

// What the first two nights' toilets do alike: the prompt while the guest faces the toilet, an E
// that acts anywhere inside the volume, and 6 s with the guest hidden before the use ends.
class ToiletBody {
public:
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> ShitG;
    engine::Ref<engine::AudioSource> ToiletSound;
    engine::Ref<engine::Animator> E_UiLocked;
    bool IsInside = false;
    bool IsDone = false;

    virtual ~ToiletBody() = default;

    template <class T>
    static void DescribeBody(engine::TypeBuilder<T>& t);

protected:
    // Reports the parts of the scene data that are missing.
    void CheckParts(const engine::Behaviour& self) const;
    // The stay notification: inside, and the prompt while facing (and `promptAllowed`).
    void Stay(const engine::Behaviour& self, engine::Collider& other, bool promptAllowed);
    void Leave(engine::Collider& other);
    // An E inside the volume, once: true when the use begins.
    bool TakeE();
    // The guest hidden and `FinishT` called 6 s later.
    void BeginUse(engine::Behaviour& self);
    // The guest back and the flush.
    void EndUse();
    void SetPrompt(bool shown);
};

template <class T>
void ToiletBody::DescribeBody(engine::TypeBuilder<T>& t) {
    t.Field("player", static_cast<engine::Ref<engine::GameObject> T::*>(&T::player));
    t.Field("ShitG", static_cast<engine::Ref<engine::GameObject> T::*>(&T::ShitG));
    t.Field("ToiletSound", static_cast<engine::Ref<engine::AudioSource> T::*>(&T::ToiletSound));
    t.Field("E_UiLocked", static_cast<engine::Ref<engine::Animator> T::*>(&T::E_UiLocked));
    t.Field("IsInside", static_cast<bool T::*>(&T::IsInside));
    t.Field("IsDone", static_cast<bool T::*>(&T::IsDone));
}

}  // namespace game
