/*
 * Runs the shared steps of a bed visit on a few flags. Enter arms the bed by storing the camera's
 * transform, Face turns the view direction into IsInside, and TakeE uses that result to leave
 * IntractedB set as a pending request. The bed class answers it with Accept or Refuse; Refuse has
 * to be called again on each update until Space clears the request.
 */
#include "Scripts/Gameplay/Beds/BedBody.h"

#include <cmath>

#include "Core/Log.h"
#include "Physics/Collider.h"
#include "Rendering/Camera.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {
namespace {

void Require(bool present, const engine::Behaviour& self, const char* part) {
    if (present) return;
    engine::Debug::LogWarning("Bed '" + self.gameObject().name + "': " + part + " is not set");
}

}  // namespace

void BedBody::Begin(const engine::Behaviour& self, const engine::Ref<engine::GameObject>& overlay) {
    canSkip = false;
    ScenePart::SetActive(overlay, false);
    Require(bool(E_UiLocked), self, "E_UiLocked");
    Require(bool(SleepS), self, "SleepS");
    Require(bool(Subtitle), self, "Subtitle");
    Require(bool(PlayerText), self, "PlayerText");
    Require(bool(PlayerTextGB), self, "PlayerTextGB");
    Require(bool(overlay), self, "the skip overlay");
    Require(bool(SpaceTextSkipSleep), self, "SpaceTextSkipSleep");
}

void BedBody::Enter(engine::Collider& other) {
    // IsDone blocks arming again within a visit; Leave clears it, so another try needs a walk out
    // and back in.
    if (!other.CompareTag("Player") || IsDone) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogWarning("Bed: no main camera, so the guest cannot face the bed");
        return;
    }
    _player = &camera->transform();
    _IsInside = true;
}

void BedBody::Leave(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // IntractedB is left as it is, so a refusal still waiting for Space outlives the visit.
    IsInside = false;
    IsDone = false;
    _IsInside = false;
    SetPrompt(false);
}

bool BedBody::TakeE() {
    if (!UICanvasControllerInput::KeyE() || !IsInside || IsDone) return false;
    IntractedB = true;
    SetPrompt(false);
    IsDone = true;
    return true;
}

void BedBody::Accept(bool& stopW) {
    engine::Debug::Log("intracted");
    if (SleepS) SleepS->SetBool("Sleeep", true);
    // BedCollider3 calls Intracted only while SpamS is false, so setting it keeps the sleep from
    // starting twice.
    SpamS = true;
    stopW = true;
    IntractedB = true;
    SleepingRN = true;
}

void BedBody::Refuse(const std::string& line, bool& stopW, bool logged) {
    ScenePart::SetActive(PlayerTextGB, true);
    ScenePart::SetActive(Subtitle, true);
    if (PlayerText) PlayerText->text = line;
    if (logged) engine::Debug::Log(line);
    // Stopping the walker comes before the look at Space, so the call that sees Space ends with
    // him free.
    stopW = true;
    if (!UICanvasControllerInput::KeySpace()) return;
    stopW = false;
    ScenePart::SetActive(Subtitle, false);
    ScenePart::SetActive(PlayerTextGB, false);
    IntractedB = false;
}

void BedBody::ShowSkip(const engine::Ref<engine::GameObject>& overlay) {
    ScenePart::SetActive(SpaceTextSkipSleep, true);
    canSkip = true;
    ScenePart::SetActive(overlay, true);
}

void BedBody::Face(const engine::Behaviour& self) {
    if (!_player) return;
    engine::Vector3 d = self.transform().position() - _player->position();
    const float length = glm::length(d);
    // Dividing by the length leaves just the angle to count: a bed straight ahead gives 1 at any
    // distance, one 60 degrees aside gives 0.5 and fails the 0.7 test. At almost no distance the
    // zero vector gives 0, which is not facing.
    d = length > 1e-5f ? d / length : engine::Vector3(0.0f);
    IsInside = glm::dot(d, _player->forward()) > 0.7f;
    SetPrompt(IsInside);
}

// The pause button lives in the controls the walker places at run time, so the scene data leaves
// it unset: the bed takes the one of the controls that are up.
void BedBody::FollowOverlay(const engine::Ref<engine::GameObject>& overlay) {
    if (!pauseButton) pauseButton = UICanvasControllerInput::PauseButton();
    // A missing overlay counts as hidden, so the button is shown.
    ScenePart::SetActive(pauseButton, !(overlay && overlay->activeSelf()));
}

void BedBody::SetPrompt(bool shown) {
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", shown);
}

void BedBody::AskLoader(const engine::Behaviour& self, const char* scene,
                        const std::function<void(LoadingScene&)>& load) {
    // The callback picks the loader's method; the scene name serves the warning and the direct
    // load.
    if (LoadingScene* loader = LoadingScene::Instance.TryGet()) {
        load(*loader);
        return;
    }
    engine::Debug::LogWarning("Bed '" + self.gameObject().name + "': no scene loader, so \"" + scene +
                              "\" is loaded directly");
    engine::SceneManager::LoadScene(scene);
}

}  // namespace game
