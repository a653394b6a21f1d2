#pragma once

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Keeps only the floor the guest is on active, every frame, from the zone flags of `Lobby` and
// `Level2`; both floors while the guest is in neither zone or a bed has accepted sleep. Each
// event is raised when its floor becomes the shown one after the other floor was.
class SceanManeger : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> L1;
    engine::Ref<engine::GameObject> L2;
    static inline engine::Static<bool> BedSays{false};
    engine::Event<> onLevel1;
    engine::Event<> onLevel2;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<SceanManeger>& t);

private:
    void ShowGroundFloor();
    void ShowUpstairs();

    bool l2Once = false;
    bool l1Once = false;
};

}  // namespace game
