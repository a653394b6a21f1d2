#pragma once

#include <string>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "UI/CanvasGroup.h"

namespace game {

// The older start menu: New Game (with a warning over a stored scene), Continue to the scene the
// older key names. It loads scenes directly, without the scene loader.
class spaceToSkipFirstAnim : public engine::Behaviour {
public:
    static constexpr const char* LASTSCENPLAYED = "lastScenePlayer";

    engine::Ref<engine::CanvasGroup> _continueButton;
    engine::Ref<engine::GameObject> _continueWarning;

    void Start() override;
    void NewGame();
    void NewGameForce();
    void Continue();

    static void Describe(engine::TypeBuilder<spaceToSkipFirstAnim>& t);
};

}  // namespace game
