#pragma once

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace game {

// An older knife pick-up without a prompt: the fourth E in its volume hands the knife over.
// Presses made during earlier visits count.
class PickUpKnife : public engine::Behaviour {
public:
    static constexpr int kPressesForKnife = 4;

    engine::Ref<engine::GameObject> KnifeOnPlayer;
    bool IsInside = false;
    bool IsDone = false;
    int SpamNumber = 0;
    bool isComplitlyDone = false;
    // Set when the knife is handed over; nothing reads it.
    static inline engine::Static<bool> HasKnife{false};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<PickUpKnife>& t);
};

}  // namespace game
