#pragma once

#include "Core/Behaviour.h"
#include "Scripts/Gameplay/Beds/BedBody.h"

namespace game {

// The second night's bed: it refuses until the boxes are down and the toilet used; accepting
// asks for the first nightmare at once, while the sleep animation plays.
class BedCollider2 : public engine::Behaviour, public BedBody {
public:
    engine::Ref<engine::GameObject> BLABLABLA2;

    void Intracted();
    void CanSkip();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<BedCollider2>& t);
};

}  // namespace game
