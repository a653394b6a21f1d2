#pragma once

#include "Core/Behaviour.h"

namespace game {

// The catch volume on the fifth night's hunter: the guest inside it is caught, an interstitial is
// asked for and the jump-scare scene loads. Every entry repeats the catch; the ads' own interval
// and the loader's refusal of a second load keep a double entry harmless.
class BrommCaches : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

    static void Describe(engine::TypeBuilder<BrommCaches>& t);

private:
    void Catch();

    // A catch that came while the game was paused: a scene loaded at time scale 0 would stand
    // still, so it waits for the game to go on.
    bool pendingCatch = false;
};

}  // namespace game
