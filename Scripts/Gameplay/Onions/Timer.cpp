/*
 * Counts one minute down and then polls for the ending. Update lowers timeV until it is no longer
 * positive and from then on calls TimeOut each frame. TimeOut reads OnionManager::DoneOnions every
 * time, so the ending can begin on a later frame, when the last onion is collected after the
 * minute is over.
 */
#include "Scripts/Gameplay/Onions/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Ads/AdsController.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Gameplay/Onions/OnionManager.h"
#include "Time/Time.h"

namespace game {

void Timer::Start() {
    if (BrommFollowing) BrommFollowing->SetActive(false);
    if (Bromm1) Bromm1->SetActive(true);
    // Replaces a value given through the registered field, so the count starts from 60 regardless.
    timeV = 60.0f;
    if (!TextT) engine::Debug::LogWarning("Timer '" + gameObject().name + "': TextT is not set");
    if (!Bromm1 || !BrommFollowing) {
        engine::Debug::LogWarning("Timer '" + gameObject().name + "': Bromm1 or BrommFollowing is not set");
    }
}

void Timer::Update() {
    // The frame that crosses zero still only counts, and TimeOut follows on the next one: 0.01
    // less a step of 0.02 leaves -0.01, which DisplayTime clamps to 00:00.
    if (timeV > 0.0f) {
        timeV -= engine::Time::deltaTime();
    } else {
        TimeOut();
    }
    DisplayTime(timeV);
}

void Timer::TimeOut() {
    timeV = 0.0f;
    engine::Debug::Log("Time OUT!");
    if (!OnionManager::DoneOnions) {
        if (BrommFollowing) BrommFollowing->SetActive(true);
        if (Bromm1) Bromm1->SetActive(false);
        return;
    }
    // Tested after the onion check, so frames spent waiting for onions do not use up the single
    // attempt.
    if (once) return;
    once = true;
    const engine::Ref<AdsController>& ads = AdsController::Instance;
    if (ads) {
        ads->ShowInterstitialAd();
    } else {
        engine::Debug::LogWarning("Timer: no ads facade; the ending goes on without an interstitial");
    }
    if (!LoadingScene::Instance) {
        engine::Debug::LogWarning("Timer: no scene loader; the ending is not loaded");
        return;
    }
    LoadingScene::Instance->LoadEndingScene();
}

void Timer::DisplayTime(float timeToDisplay) {
    timeToDisplay = std::max(timeToDisplay, 0.0f);
    // Both parts round down: 59.4 shows as 00:59 and 60 as 01:00.
    const int minutes = int(std::floor(timeToDisplay / 60.0f));
    const int seconds = int(std::floor(std::fmod(timeToDisplay, 60.0f)));
    char label[16];
    std::snprintf(label, sizeof label, "%02d:%02d", minutes, seconds);
    if (TextT) TextT->text = label;
}

void Timer::Describe(engine::TypeBuilder<Timer>& t) {
    t.Field("timeV", &Timer::timeV);
    t.Field("TextT", &Timer::TextT);
    t.Field("Bromm1", &Timer::Bromm1);
    t.Field("BrommFollowing", &Timer::BrommFollowing);
}

ENGINE_REGISTER_TYPE(Timer, engine::Behaviour);

}  // namespace game
