#pragma once

#include "Core/Behaviour.h"
#include "Scripts/Gameplay/Beds/BedBody.h"

namespace game {

// The third night's bed: its line follows the knife, the cleaning and the broom; the end of the
// sleep animation leads to the second nightmare.
class BedCollider3 : public engine::Behaviour, public BedBody {
public:
    engine::Ref<engine::GameObject> BLABLABLA2;
    engine::Ref<engine::GameObject> BlackImage;

    void Intracted();
    void CanSkip();
    void WakeUp2();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<BedCollider3>& t);
};

}  // namespace game
