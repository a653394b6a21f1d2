#pragma once

#include "Core/Behaviour.h"
#include "Scripts/Gameplay/Toilets/ToiletBody.h"

namespace game {

class OutlinedObjects;

// The first night's toilet: its use unlocks door 1, lets the bed accept the guest and moves the
// outline hint from the toilet to the bed.
class Toilet : public engine::Behaviour, public ToiletBody {
public:
    void FinishT();

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Toilet>& t);

private:
    engine::Ref<OutlinedObjects> toiletOutline;
    engine::Ref<OutlinedObjects> bedOutline;
};

}  // namespace game
