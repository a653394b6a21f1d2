#pragma once

#include <string>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Core/Statics.h"
#include "Scenes/Scene.h"

namespace game {

class Apps_Images;
class GameSettings;

// The remote configuration: fetched once per launch (again after 10 s when the request fails,
// after 30 s when the reply is short, for as long as it takes) and published as the static
// settings below. Carries the menu overlay, shown only while "MainMenu" is active. The first
// holder lives for the run; a later copy destroys itself.
class Show : public engine::Behaviour {
public:
    static inline engine::Static<bool> Show_Ads{true};
    // The ad interval in seconds, at least 30: the least gap between interstitials and the
    // period of the night scenes' ad break.
    static inline engine::Static<float> TimerAds{30.0f};
    static inline engine::Static<bool> Show_Featured{false};
    static inline engine::Static<bool> InReview{false};
    static inline engine::Static<std::string> Featured_comment{""};
    static inline engine::Static<std::string> app1_name{""};
    static inline engine::Static<std::string> app2_name{""};
    static inline engine::Static<std::string> app3_name{""};
    static inline engine::Static<std::string> app1_image_link{""};
    static inline engine::Static<std::string> app2_image_link{""};
    static inline engine::Static<std::string> app3_image_link{""};
    static inline engine::Static<std::string> app1_id{""};
    static inline engine::Static<std::string> app2_id{""};
    static inline engine::Static<std::string> app3_id{""};
    static inline engine::Static<std::string> GameUpdate_Link{""};
    // The newest menu settings object; written by it when it is created.
    static inline engine::Static<engine::Ref<game::GameSettings>> GameSettings;

    std::string server_link;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<game::Apps_Images> Apps_Images;
    std::string longStringFromFile;

    static bool IsTrue(const std::string& value);
    static void ApplyDefaultConfig();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<Show>& t);

private:
    static inline engine::Static<engine::Ref<Show>> _instance;

    engine::Routine Check(float wait);
    void Apply(const std::vector<std::string>& lines);
    void ApplyFeatured(const std::vector<std::string>& lines);
    void OnActiveSceneChanged(engine::Scene next);
    static bool LiveSettings();

    engine::ListenerToken sceneChangedToken;
};

}  // namespace game
