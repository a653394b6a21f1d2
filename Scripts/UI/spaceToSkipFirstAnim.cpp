/*
 * Offers a new game or a return to the stored scene, depending on whether the key LASTSCENPLAYED
 * exists. Start shows that choice on the Continue group, while NewGame and Continue test the key
 * again when called.
 */
#include "Scripts/UI/spaceToSkipFirstAnim.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Prefs/PlayerPrefs.h"
#include "Scenes/SceneManager.h"

namespace game {

void spaceToSkipFirstAnim::Start() {
    const bool stored = engine::PlayerPrefs::HasKey(LASTSCENPLAYED);
    if (!_continueButton) {
        engine::Debug::LogWarning("spaceToSkipFirstAnim '" + gameObject().name + "': _continueButton is not set");
        return;
    }
    _continueButton->interactable = stored;
    _continueButton->alpha = stored ? 1.0f : 0.2f;
}

void spaceToSkipFirstAnim::NewGame() {
    // With nothing stored the first night loads at once; otherwise NewGame only shows the warning,
    // and the load is left to NewGameForce.
    if (!engine::PlayerPrefs::HasKey(LASTSCENPLAYED)) {
        NewGameForce();
        return;
    }
    if (_continueWarning) {
        _continueWarning->SetActive(true);
        return;
    }
    engine::Debug::LogWarning("spaceToSkipFirstAnim '" + gameObject().name + "': _continueWarning is not set");
}

void spaceToSkipFirstAnim::NewGameForce() { engine::SceneManager::LoadScene("FirstNight"); }

void spaceToSkipFirstAnim::Continue() {
    // Tested again because Continue can be called whatever state Start gave the button.
    if (!engine::PlayerPrefs::HasKey(LASTSCENPLAYED)) return;
    engine::SceneManager::LoadScene(engine::PlayerPrefs::GetString(LASTSCENPLAYED));
}

void spaceToSkipFirstAnim::Describe(engine::TypeBuilder<spaceToSkipFirstAnim>& t) {
    t.Field("_continueButton", &spaceToSkipFirstAnim::_continueButton);
    t.Field("_continueWarning", &spaceToSkipFirstAnim::_continueWarning);
    t.Method("NewGame", &spaceToSkipFirstAnim::NewGame);
    t.Method("NewGameForce", &spaceToSkipFirstAnim::NewGameForce);
    t.Method("Continue", &spaceToSkipFirstAnim::Continue);
}

ENGINE_REGISTER_TYPE(spaceToSkipFirstAnim, engine::Behaviour);

}  // namespace game
