#pragma once

#include "Core/Behaviour.h"
#include "Scripts/Gameplay/Toilets/ToiletBody.h"

namespace game {

// The second night's toilet: it offers itself once door 1 has sent the guest here, and the end of
// its use unlocks door 1 and lets the later nights' bed accept the guest.
class Toilet2 : public engine::Behaviour, public ToiletBody {
public:
    void FinishT();

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Toilet2>& t);
};

}  // namespace game
