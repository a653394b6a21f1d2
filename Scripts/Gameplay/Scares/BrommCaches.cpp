/*
 * Turns contact with the player into an interstitial request and a jump-scare load. OnTriggerEnter
 * runs Catch at once while time moves; when it stands still, pendingCatch hands the job to Update,
 * which waits for a positive time scale.
 */
#include "Scripts/Gameplay/Scares/BrommCaches.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Ads/AdsController.h"
#include "Scripts/Core/LoadingScene.h"
#include "Time/Time.h"

namespace game {

void BrommCaches::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (engine::Time::timeScale() <= 0.0f) {
        engine::Debug::Log("BrommCaches: caught while the game is paused; the catch follows when it goes on");
        pendingCatch = true;
        return;
    }
    Catch();
}

void BrommCaches::Update() {
    if (!pendingCatch || engine::Time::timeScale() <= 0.0f) return;
    // Cleared before the call, so several entries during one pause still give a single catch.
    pendingCatch = false;
    Catch();
}

void BrommCaches::Catch() {
    const engine::Ref<AdsController>& ads = AdsController::Instance;
    if (ads) {
        ads->ShowInterstitialAd();
    } else {
        engine::Debug::LogWarning("BrommCaches: no ads facade; the catch goes on without an interstitial");
    }
    // Unlike the ads, the loader is required: without it the catch ends here.
    if (!LoadingScene::Instance) {
        engine::Debug::LogWarning("BrommCaches: no scene loader; the jump scare is not loaded");
        return;
    }
    LoadingScene::Instance->LoadJumpscare(1);
}

void BrommCaches::Describe(engine::TypeBuilder<BrommCaches>& t) { (void)t; }

ENGINE_REGISTER_TYPE(BrommCaches, engine::Behaviour);

}  // namespace game
