#pragma once

#include "Animation/Animator.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Rendering/Volume.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// The winning exit. It only opens once the host is dead on this night (`canExit`, raised by the
// knife kill, barred again when the exit starts) and stays open whatever the guest carries
// afterwards; E then fades the exit's render volume in over 3 s and the loader takes the guest
// to the ending. It can be used once.
class ExitDoorManager : public engine::Behaviour {
public:
    static inline engine::Static<bool> canExit{false};

    engine::Ref<engine::Animator> m_InteractAnimator;
    engine::Ref<engine::Volume> m_ExitGlobalVolume;
    bool isInside = false;
    bool interacted = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<ExitDoorManager>& t);

private:
    void Leave();

    static constexpr float kFadeSeconds = 3.0f;
};

}  // namespace game
