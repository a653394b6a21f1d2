#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Beds/BedBody.h"

namespace game {

// The mid-night scene's bed, on the mid-night walker: it accepts once the mid-night talk has
// begun (and for the rest of the run), and Space after the sleep leads to the fourth night.
class BedColliderMIDnight3 : public engine::Behaviour, public BedBody {
public:
    static inline engine::Static<bool> CanSleepMIDnight3{false};

    engine::Ref<engine::GameObject> BLABLABLA2;
    engine::Ref<engine::GameObject> BlackImage;

    void Intracted();
    void CanSkip();
    void WakeUp2();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<BedColliderMIDnight3>& t);
};

}  // namespace game
