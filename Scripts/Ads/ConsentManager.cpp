/*
 * Obtains the player's consent choice, stores it in the preferences and passes it to the ad SDK.
 * ShowConsentScreen either continues at once, when a choice is stored or there is no panel, or
 * shows the panel and waits for a button. A button press saves the choice, applies it and then
 * runs the callback that lets the caller go on.
 */
#include "Scripts/Ads/ConsentManager.h"

#include <climits>

#include "Ads/AdSdk.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Prefs/PlayerPrefs.h"

namespace game {
namespace {

// The stored choice, 0 when none is stored; a value that is no choice is said once and read
// as agreed.
int StoredChoice() {
    if (!engine::PlayerPrefs::HasKey(ConsentManager::USER_OPTED_OUT)) return 0;
    // INT_MIN serves as the marker for an entry that cannot be read as a number. A stored 7, by
    // contrast, is named in the warning; both cases return 0.
    const int value = engine::PlayerPrefs::GetInt(ConsentManager::USER_OPTED_OUT, INT_MIN);
    if (value == 0 || value == 1) return value;
    const std::string shown = value == INT_MIN ? "a value that is not a whole number" : std::to_string(value);
    engine::Debug::LogWarning(std::string("Consent: \"") + ConsentManager::USER_OPTED_OUT + "\" holds " + shown +
                              ", which is no stored choice; counted as agreed");
    return 0;
}

}  // namespace

void ConsentManager::ShowConsentScreen(const std::function<void()>& callback) {
    consentPanel = consentPanelAndroid;
    // Without a panel nobody could press a button, so the callback must run here or the caller
    // would wait forever.
    if (!consentPanel) {
        ApplyUserConsent();
        if (callback) callback();
        return;
    }
    if (engine::PlayerPrefs::HasKey(USER_OPTED_OUT)) {
        engine::Debug::Log("Consent already chosen");
        consentPanel->SetActive(false);
        ApplyUserConsent();
        if (callback) callback();
    } else {
        consentPanel->SetActive(true);
    }
    // Added in both cases, so the buttons still work if the panel is opened later; such a press
    // runs the callback again.
    AddListeners(callback);
}

void ConsentManager::AddListeners(const std::function<void()>& callback) {
    const engine::Ref<ConsentManager> self(this);
    for (const auto& button : agreeButton) {
        if (!button) continue;
        // The callback is captured by copy, because the reference parameter is gone by the time of
        // the press.
        button->onClick.AddListener([self, callback] {
            if (!self) return;
            self->SetUserOptedOut(false);
            if (callback) callback();
        });
    }
    for (const auto& button : disagreeButton) {
        if (!button) continue;
        button->onClick.AddListener([self, callback] {
            if (!self) return;
            self->SetUserOptedOut(true);
            if (callback) callback();
        });
    }
}

void ConsentManager::SetUserOptedOut(bool optedOut) {
    // The choice is stored before ApplyUserConsent, which reads it back from the preferences.
    engine::PlayerPrefs::SetInt(USER_OPTED_OUT, optedOut ? 1 : 0);
    engine::PlayerPrefs::Save();
    if (consentPanel) consentPanel->SetActive(false);
    ApplyUserConsent();
    engine::Debug::Log(std::string("Opted Out ") + (optedOut ? "True" : "False"));
}

// Only a stored 1 withholds consent; 0 or no entry grants it.
void ConsentManager::ApplyUserConsent() { engine::AdSdk::SetHasUserConsent(StoredChoice() != 1); }

void ConsentManager::OnDisable() {
    // This removes every listener on these buttons, including any added elsewhere. After
    // re-enabling, ShowConsentScreen must run again before they respond.
    for (const auto& button : agreeButton) {
        if (button) button->onClick.RemoveAllListeners();
    }
    for (const auto& button : disagreeButton) {
        if (button) button->onClick.RemoveAllListeners();
    }
}

void ConsentManager::Describe(engine::TypeBuilder<ConsentManager>& t) {
    t.Field("consentPanelIOS", &ConsentManager::consentPanelIOS);
    t.Field("consentPanelAndroid", &ConsentManager::consentPanelAndroid);
    t.Field("agreeButton", &ConsentManager::agreeButton);
    t.Field("disagreeButton", &ConsentManager::disagreeButton);
}

ENGINE_REGISTER_TYPE(ConsentManager, engine::Behaviour);

}  // namespace game
