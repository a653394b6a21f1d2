#pragma once

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"

namespace game {

// The main menu's settings object: switches the more-games, rate and credits buttons by the
// remote settings, shows the update panel, and switches the engine log. The newest one is the
// one the remote configuration talks to.
class GameSettings : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> MoreGamesBtn;
    engine::Ref<engine::GameObject> RateUsBtn;
    engine::Ref<engine::GameObject> CreditsBtn;
    engine::Ref<engine::GameObject> UpdatePanel;
    bool showDebugLogs = false;

    void ShowUpdatePopup();
    void OnClick_Later();
    void OnClick_Update();

    void Awake() override;
    void Start() override;

    static void Describe(engine::TypeBuilder<GameSettings>& t);

private:
    static void PlayClick();
};

}  // namespace game
