#pragma once

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// The mid-night scene's floor culling: as `SceanManeger`, from `Lobby1`, `Level2MID` and its own
// `BedSays`, without events.
class SceanManegerMIDnight3 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> L1;
    engine::Ref<engine::GameObject> L2;
    static inline engine::Static<bool> BedSays{false};

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<SceanManegerMIDnight3>& t);

private:
    void ShowFloors(bool ground, bool upstairs);
};

}  // namespace game
