/*
 * Exercises the consent question that stands before the start of the advertising SDK. MakeAds
 * wires a facade, a wrapper and a consent manager; after its delay the facade brings in the
 * manager, which either shows its panel or applies the choice stored under "UserOptedOut". The
 * tests then read the consent flag, the stored value and the log to see what was decided and
 * whether the SDK was started.
 */
#include <gtest/gtest.h>

#include "Ads/AdSdk.h"
#include "AdsTest.h"
#include "Prefs/PlayerPrefs.h"
#include "Scripts/Ads/AdsController.h"
#include "Scripts/Ads/AdsMediation.h"
#include "Scripts/Ads/ConsentManager.h"

namespace game {
namespace {

class ConsentTest : public AdsTest {
protected:
    ConsentManager* consent = nullptr;
    AdsMediation* mediation = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Button* agree = nullptr;
    engine::Button* decline = nullptr;

    // The persistent ad objects as the scene data places them: facade and wrapper on one object,
    // the consent manager with its panel and one button of each kind.
    void MakeAds(bool withPanel = true) {
        engine::GameObject* ads = engine::GameObject::Create("ADS");
        mediation = ads->AddComponent<AdsMediation>();
        auto* facade = ads->AddComponent<AdsController>();
        consent = engine::GameObject::Create("Consent")->AddComponent<ConsentManager>();
        panel = engine::GameObject::Create("Panel");
        panel->SetActive(false);
        agree = engine::GameObject::Create("Agree")->AddComponent<engine::Button>();
        decline = engine::GameObject::Create("Decline")->AddComponent<engine::Button>();
        if (withPanel) consent->consentPanelAndroid = panel;
        consent->agreeButton = {agree};
        consent->disagreeButton = {decline};
        facade->consentManager = consent;
    }
    // Reads the start from the log, because the wrapper's init flag turns true only later, when
    // the SDK reports back.
    static bool SdkStarting() { return Logged("Init LANTERN !"); }
};

TEST_F(ConsentTest, TheStoredChoiceDecidesThePanelTheFlagAndWhenTheSdkStarts) {
    struct Case {
        const char* what;
        int stored;  // -1: nothing stored
        bool panelShown;
        // Already true on a first launch, while the question is still open; what holds the SDK
        // back then is the panel, not this flag.
        bool consentGranted;
        bool warned;
    };
    // The stored value means opted out, so 0 is agreement and 1 is refusal. A 2 counts as
    // agreement, with a warning, and does not bring the panel back.
    const Case cases[] = {{"first launch", -1, true, true, false},
                          {"agreed before", 0, false, true, false},
                          {"declined before", 1, false, false, false},
                          {"a value that is no choice", 2, false, true, true}};
    for (const Case& c : cases) {
        SetUp();
        if (c.stored >= 0) engine::PlayerPrefs::SetInt("UserOptedOut", c.stored);
        MakeAds();
        StepSeconds(0.05);
        EXPECT_FALSE(SdkStarting()) << c.what << ": the facade waits 0.1 s";
        // 0.05 s and 0.1 s add up to 0.15 s, just past the facade's wait.
        StepSeconds(0.1);
        EXPECT_EQ(panel->activeSelf(), c.panelShown) << c.what;
        EXPECT_EQ(SdkStarting(), !c.panelShown) << c.what;
        // Logged for the odd value 2 as well, since it depends on something being stored and not
        // on what.
        EXPECT_EQ(Logged("Consent already chosen"), c.stored >= 0) << c.what;
        EXPECT_EQ(engine::AdSdk::hasUserConsent(), c.consentGranted) << c.what;
        EXPECT_EQ(Logged("which is no stored choice"), c.warned) << c.what;
    }
}

TEST_F(ConsentTest, AgreeingOrDecliningStoresTheChoiceHidesThePanelAndStartsTheSdk) {
    for (bool declines : {false, true}) {
        SetUp();
        MakeAds();
        // Long enough for the facade's wait to end and the panel to appear.
        StepSeconds(0.2);
        ASSERT_TRUE(panel->activeSelf());
        (declines ? decline : agree)->onClick.Invoke();
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("UserOptedOut", -1), declines ? 1 : 0);
        EXPECT_EQ(engine::AdSdk::hasUserConsent(), !declines);
        EXPECT_TRUE(Logged(declines ? "Opted Out True" : "Opted Out False"));
        EXPECT_TRUE(SdkStarting());
        StepSeconds(1);
        EXPECT_TRUE(mediation->init) << "the SDK reported its start";
        // A second press stores again; the wrapper ignores the second start.
        agree->onClick.Invoke();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("UserOptedOut", -1), 0);
        // Still one start after two presses, also when the first press declined and the second
        // agreed.
        EXPECT_EQ(CountLogged("Init LANTERN !"), 1u);
    }
    // The choice was saved to the store's file, so the next launch finds it.
    engine::PlayerPrefs::Load();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("UserOptedOut"));
}

TEST_F(ConsentTest, WithoutAPanelTheStoredChoiceIsAppliedAndTheSdkStartsAtOnce) {
    engine::PlayerPrefs::SetInt("UserOptedOut", 1);
    MakeAds(false);
    StepSeconds(0.2);
    EXPECT_TRUE(SdkStarting());
    EXPECT_FALSE(engine::AdSdk::hasUserConsent());
    // With no panel wired this message is absent although a choice is stored and applied.
    EXPECT_FALSE(Logged("Consent already chosen"));
}

TEST_F(ConsentTest, DisablingTheManagerDetachesItsButtons) {
    MakeAds();
    StepSeconds(0.2);
    consent->SetEnabled(false);
    // The panel is still waiting for an answer, yet the press must neither store a choice nor
    // start the SDK.
    agree->onClick.Invoke();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserOptedOut"));
    EXPECT_FALSE(SdkStarting());
}

}  // namespace
}  // namespace game
