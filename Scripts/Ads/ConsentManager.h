#pragma once

#include <functional>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "UI/Button.h"

namespace game {

// Asks the player once for ad consent, keeps the answer under "UserOptedOut" (1 declined,
// 0 agreed, absent until chosen) and gives it to the ad SDK before the SDK starts.
class ConsentManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> consentPanelIOS;
    engine::Ref<engine::GameObject> consentPanelAndroid;
    std::vector<engine::Ref<engine::Button>> agreeButton;
    std::vector<engine::Ref<engine::Button>> disagreeButton;

    // Calls `callback` once the choice is known: at once when it is stored or no panel is set
    // up, else when the player presses agree or decline.
    void ShowConsentScreen(const std::function<void()>& callback);

    void OnDisable() override;

    static void Describe(engine::TypeBuilder<ConsentManager>& t);

    static constexpr const char* USER_OPTED_OUT = "UserOptedOut";

private:
    void SetUserOptedOut(bool optedOut);
    static void ApplyUserConsent();
    void AddListeners(const std::function<void()>& callback);

    engine::Ref<engine::GameObject> consentPanel;
};

}  // namespace game
