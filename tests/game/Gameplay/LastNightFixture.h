#pragma once

#include <string>

#include "Core/Log.h"
#include "InteractFixture.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Ads/AdsController.h"
#include "Scripts/Ads/AdsMediation.h"
#include "Scripts/Core/LoadingScene.h"

namespace game {

// The night's services as the first scene leaves them: the scene loader and the ads facade, with
// the ad interval long past, so every interstitial request shows in the log.
class LastNightFixture : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        loader = engine::GameObject::Create("Loader")->AddComponent<LoadingScene>();
        engine::GameObject::Create("ADS")->AddComponent<AdsController>();
        AdsMediation::lastTimeShowAds = -1000.0f;
    }

    static int AdRequests() { return Count("+++++++++ show ads +++++++++"); }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    LoadingScene* loader = nullptr;
};

}  // namespace game
