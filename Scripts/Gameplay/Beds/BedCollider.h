#pragma once

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Scripts/Gameplay/Beds/BedBody.h"

namespace game {

class OutlinedObjects;

// The first night's bed. Every accepted E counts as an attempt that the desk conversation hears;
// sleep comes once the toilet has been used, and Space after it leads to the second night.
class BedCollider : public engine::Behaviour, public BedBody {
public:
    engine::Ref<engine::GameObject> BLABLABLA;
    engine::Event<> onWentToBedFirstTime;

    void TriedToSleep();
    void GoToBathroom(bool value);
    void Intracted();
    void WakeUp();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<BedCollider>& t);

private:
    engine::Ref<OutlinedObjects> bedOutline;
};

}  // namespace game
