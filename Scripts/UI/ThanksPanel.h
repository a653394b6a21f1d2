#pragma once

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"

namespace game {

// The panel that thanks the player at the end of the game: the store page, share, rate and the
// way back to the main menu.
class ThanksPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rightSide;

    void Awake() override {}
    void OpenStorePage();
    void ShareApp();
    void MainMenu();
    void RateUs();

    static void Describe(engine::TypeBuilder<ThanksPanel>& t);
};

}  // namespace game
