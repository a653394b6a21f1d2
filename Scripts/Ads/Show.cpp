/*
 * Fetches the remote settings, checks them and publishes them as statics that other classes read.
 * Awake starts Check, which passes a good reply to Apply, or sets the defaults and starts itself
 * again after a wait. Apply also pushes the values into the current menu object, if there is one.
 * Independently of the fetch, a scene-change listener switches the overlay canvas.
 */
#include "Scripts/Ads/Show.h"

#include <algorithm>
#include <cctype>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Net/Http.h"
#include "Net/HttpAddress.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Ads/AdsBuildSettings.h"
#include "Scripts/Ads/Apps_Images.h"
#include "Scripts/Ads/GameSettings.h"
#include "Scripts/Ads/RemoteConfigReply.h"
#include "Scripts/Ads/VersionChecker.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/UI/MainMenuManager.h"

namespace game {
namespace {

constexpr int kTimeoutSeconds = 8;
constexpr float kRetryAfterFailure = 10.0f;
constexpr float kRetryAfterShortReply = 30.0f;

}  // namespace

// Ignores case but trims nothing: "TRUE" counts, "true " with a trailing blank does not. Comparing
// the sizes first also keeps std::equal from reading past kTrue.
bool Show::IsTrue(const std::string& value) {
    static constexpr std::string_view kTrue = "true";
    return value.size() == kTrue.size() && std::equal(value.begin(), value.end(), kTrue.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Resets the four settings that steer ads and menu; the featured texts and the update link keep
// their values.
void Show::ApplyDefaultConfig() {
    Show_Ads = true;
    TimerAds = RemoteConfigReply::MIN_AD_INTERVAL;
    Show_Featured = false;
    InReview = false;
}

void Show::Awake() {
    // A copy leaves before the fetch is started, so there is a single chain of Check routines.
    if (_instance && _instance.TryGet() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    server_link = AdsBuildSettings::RemoteConfigAddress();
    // An empty refusal means the address may be used. On a refusal Check is not started, so there
    // is no retry either and the defaults stay in force.
    if (!engine::HttpAddress::Refusal(server_link).empty()) {
        engine::Debug::LogWarning("Remote config address refused (https, or http to this machine only): " +
                                  engine::HttpAddress::ForLog(server_link));
        ApplyDefaultConfig();
        return;
    }
    StartCoroutine(Check(0.0f));
}

void Show::OnEnable() {
    sceneChangedToken = engine::SceneManager::activeSceneChanged.AddListener(
        [self = engine::Ref<Show>(this)](engine::Scene, engine::Scene next) {
            if (self) self->OnActiveSceneChanged(next);
        });
}

void Show::OnDisable() { engine::SceneManager::activeSceneChanged.RemoveListener(sceneChangedToken); }

engine::Routine Show::Check(float wait) {
    if (wait != 0.0f) co_await engine::Seconds(wait);
    const auto request = engine::Http::GetText(server_link, kTimeoutSeconds);
    co_await request;
    if (request->result() != engine::HttpResult::Success) {
        engine::Debug::Log("Error .. " + request->error());
        ApplyDefaultConfig();
        // The retry is a new routine and this one ends right after starting it, so one is pending
        // at a time.
        StartCoroutine(Check(kRetryAfterFailure));
        co_return;
    }
    const std::string& body = request->text();
    engine::Debug::Log("Found ... ==>" + RemoteConfigReply::ForLog(body) + "<==");
    longStringFromFile = body;
    if (!RemoteConfigReply::IsText(body)) {
        engine::Debug::LogWarning("Remote config malformed. Expected plain text, received " +
                                  std::to_string(body.size()) + " bytes that are not.");
        ApplyDefaultConfig();
        StartCoroutine(Check(kRetryAfterShortReply));
        co_return;
    }
    const std::vector<std::string> lines = RemoteConfigReply::Lines(body);
    // Guarantees the indexes 0 to 13, which Apply and ApplyFeatured read without a check of their
    // own.
    if (lines.size() < RemoteConfigReply::REQUIRED_LINES) {
        engine::Debug::LogWarning("Remote config malformed. Expected 14 lines, received " +
                                  std::to_string(lines.size()) + ".");
        ApplyDefaultConfig();
        StartCoroutine(Check(kRetryAfterShortReply));
        co_return;
    }
    Apply(lines);
}

// Positions: 0 ads switch, 1 featured switch, 2 to 11 featured texts, 12 ad interval, 13 review
// switch, and optionally 14 newest version and 15 update link. Dropped lines do not count, so an
// empty value would shift all that follow it.
void Show::Apply(const std::vector<std::string>& lines) {
    Show_Ads = IsTrue(lines[0]);
    Show_Featured = IsTrue(lines[1]);
    if (Show_Featured) ApplyFeatured(lines);
    // Comes after ApplyFeatured, so the names, links and ids are already the new ones when this is
    // called.
    if (Apps_Images) Apps_Images->LetsGo();
    TimerAds = RemoteConfigReply::AdInterval(lines[12]);
    InReview = IsTrue(lines[13]);
    if (LiveSettings()) ScenePart::SetActive(GameSettings->CreditsBtn, !InReview);
    // Each optional line is tested by itself: a reply of 15 lines can raise the update panel yet
    // leaves both links as they were.
    if (lines.size() > 14 && VersionChecker::IsNewerVersion(lines[14])) {
        engine::Debug::Log("A newer version exists!");
        if (LiveSettings()) GameSettings->ShowUpdatePopup();
    }
    if (lines.size() > 15) {
        GameUpdate_Link = lines[15];
        MainMenuManager::game_link = lines[15];
    }
}

void Show::ApplyFeatured(const std::vector<std::string>& lines) {
    Featured_comment = lines[2];
    app1_name = lines[3];
    app1_image_link = lines[4];
    app1_id = lines[5];
    app2_name = lines[6];
    app2_image_link = lines[7];
    app2_id = lines[8];
    app3_name = lines[9];
    app3_image_link = lines[10];
    app3_id = lines[11];
    // The statics are filled before this exit, so a menu created later still finds them in its
    // Start.
    if (!LiveSettings()) return;
    ScenePart::SetActive(GameSettings->MoreGamesBtn, true);
    ScenePart::SetActive(GameSettings->RateUsBtn, false);
}

bool Show::LiveSettings() { return static_cast<bool>(GameSettings); }

void Show::OnActiveSceneChanged(engine::Scene next) {
    // Without a canvas or a loading scene to ask, the overlay keeps its present state.
    if (!canvas || !LoadingScene::Instance) return;
    canvas->SetActive(LoadingScene::Instance->IsMainMenuScene(next.name()));
}

void Show::Describe(engine::TypeBuilder<Show>& t) {
    t.Field("canvas", &Show::canvas);
    t.Field("Apps_Images", &Show::Apps_Images);
}

ENGINE_REGISTER_TYPE(Show, engine::Behaviour);

}  // namespace game
