/*
 * Drives the title, start menu and closing thanks panel through their real scenes, then checks the
 * active scene, stored preferences, captured log, share requests and opened links.
 * OlderScreensTest opens its scenes directly and prepares the stored key that decides whether
 * Continue works. ThanksPanelTest first goes through the main menu and waits in the ending scene
 * until its panel is up. Many checks count log lines over the whole test, so what the setup logs
 * is included in them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Core/Application.h"
#include "FrontEndFixture.h"
#include "Input/Input.h"
#include "Prefs/PlayerPrefs.h"
#include "Scripts/UI/MainMenuManager.h"
#include "Scripts/UI/NotificationManager.h"
#include "Scripts/UI/ThanksPanel.h"
#include "Scripts/UI/spaceToSkipFirstAnim.h"
#include "Services/Cursor.h"
#include "Services/ShareSheet.h"
#include "UI/CanvasGroup.h"

namespace game {
namespace {

class OlderScreensTest : public FrontEndFixture {
protected:
    // The two frames let the load finish before the scene is checked. A failed ASSERT here returns
    // only from this helper; the test body carries on.
    static void Open(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Step(2);
        ASSERT_EQ(ActiveScene(), scene);
    }
    // This key is distinct from LASTSCENEPLAYED, which the nights write. The start menu's Continue
    // depends on this one, so tests set it before opening the scene.
    static void StoreOlderKey(const std::string& scene) {
        engine::PlayerPrefs::SetString("lastScenePlayer", scene);
        engine::PlayerPrefs::Save();
    }
};

TEST_F(OlderScreensTest, TheTitleLeavesOnceForTheStartMenuOnAKeyHeldOrATouch) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "key");
        Open("FinishGame");
        // Idle frames come first, to show that the title does not move on by itself and that the
        // change below is due to the input.
        Step(3);
        EXPECT_EQ(ActiveScene(), "FinishGame") << "nothing held, nothing happens";
        if (touch) {
            engine::Input::SetTouchCount(1);
        } else {
            engine::Input::QueueKey(engine::KeyCode::E, true);
        }
        Step(4);
        EXPECT_EQ(ActiveScene(), "StartAnimation");
        EXPECT_EQ(Count("Loading Scene !"), 0) << "the older screens load directly";
        // Both inputs are released whichever was used, and the extra frame lets the queued key
        // release be handled. Otherwise the held key of the second pass could leak into the first
        // check of the next scene.
        engine::Input::SetTouchCount(0);
        engine::Input::QueueKey(engine::KeyCode::E, false);
        Step();
    }
}

TEST_F(OlderScreensTest, WithoutTheOlderKeyContinueIsDimAndDoesNothingAndNewGameGoesStraightIn) {
    Open("StartAnimation");
    const auto& group = Component<engine::CanvasGroup>("Menu/Continue");
    EXPECT_FALSE(group.interactable);
    EXPECT_FLOAT_EQ(group.alpha, 0.2f);
    // Calls the handler itself instead of clicking, so the test shows that Continue refuses
    // without the key even when the dimmed group is bypassed.
    ObjectAt("Menu").GetComponent<spaceToSkipFirstAnim>()->Continue();
    Step(2);
    EXPECT_EQ(ActiveScene(), "StartAnimation");
    Click("Menu/NewGame");
    EXPECT_EQ(ActiveScene(), "FirstNight");
}

TEST_F(OlderScreensTest, WithTheOlderKeyNewGameOnlyWarnsAndStartingOverKeepsEverythingStored) {
    // Both keys start at ThirdNight so that they can be told apart afterwards: starting over turns
    // LASTSCENEPLAYED into FirstNight, while the older key must still exist.
    StoreOlderKey("ThirdNight");
    engine::PlayerPrefs::SetString("LASTSCENEPLAYED", "ThirdNight");
    engine::PlayerPrefs::Save();
    Open("StartAnimation");
    const auto& group = Component<engine::CanvasGroup>("Menu/Continue");
    EXPECT_TRUE(group.interactable);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    Click("Menu/NewGame");
    EXPECT_EQ(ActiveScene(), "StartAnimation");
    // The first click must only open the warning; the scene changes on the second click, on the
    // warning's own button.
    EXPECT_TRUE(ObjectAt("Menu/Warning").activeSelf());
    Click("Menu/Warning/StartOver");
    EXPECT_EQ(ActiveScene(), "FirstNight");
    EXPECT_EQ(engine::PlayerPrefs::GetString("LASTSCENEPLAYED"), "FirstNight") << "the night's own saver wrote it";
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("lastScenePlayer"));
}

TEST_F(OlderScreensTest, ContinueAndThePlainButtonLoadTheirScenesDirectly) {
    StoreOlderKey("SecondNight");
    Open("StartAnimation");
    Click("Menu/Continue");
    EXPECT_EQ(ActiveScene(), "SecondNight");
    // Continue has left the start menu, so it is opened again before its other button can be
    // clicked.
    Open("StartAnimation");
    Click("Menu/FirstNight");
    EXPECT_EQ(ActiveScene(), "FirstNight");
}

class ThanksPanelTest : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        BootToMenu();
        engine::SceneManager::LoadScene("EndingCinematic");
        // The panel appears only after the ending's captions and gag have played, so this wait
        // must outlast them; a longer ending needs a longer wait here and in the quit test.
        StepSeconds(12.5);
        ASSERT_EQ(ActiveScene(), "EndingCinematic");
    }
    // Dereferences the headless backend without a check, so it is meant for tests that leave that
    // backend installed.
    static const engine::HeadlessShareSheet& Sheet() { return *engine::ShareSheet::headless(); }
};

TEST_F(ThanksPanelTest, TheClosingCaptionsAndTheGagComeFirstAndThePanelStays) {
    EXPECT_TRUE(ObjectAt("Ending/Screen/Thanks").activeSelf());
    EXPECT_FALSE(ObjectAt("Ending/Screen/Captions/Dawn").activeSelf());
    // Exactly one, so the sound neither went missing nor played twice during the wait in SetUp.
    EXPECT_EQ(Count("Audio: \"Gag\" plays \"Fart\""), 1);
    EXPECT_TRUE(engine::Cursor::visible);
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
}

TEST_F(ThanksPanelTest, BothShareActionsSendTheProductNameWithTheirOwnTextAndLink) {
    Click("Ending/Screen/Thanks/Share");
    Click("Ending/Screen/Thanks/ShareFriend");
    // Asserted, not merely expected, because the lines below index both requests, which are kept
    // in click order.
    ASSERT_EQ(Sheet().requests().size(), 2u);
    const std::string id = engine::Application::identifier();
    EXPECT_EQ(Sheet().requests()[0].subject, "Hotel Nights");
    EXPECT_EQ(Sheet().requests()[0].text, "Hey, Check this App!,\nhttps://play.google.com/store/apps/details?id=" + id);
    EXPECT_EQ(Sheet().requests()[1].subject, "Hotel Nights");
    EXPECT_EQ(Sheet().requests()[1].text, "Hey, Check this cool Game!,\nhttps://apps.apple.com/us/app/id" + id);
}

// A share sheet that breaks down, as a device's may.
class BrokenSheet final : public engine::ShareSheetBackend {
public:
    void Share(const std::string&, const std::string&) override { throw std::runtime_error("no share target"); }
};

TEST_F(ThanksPanelTest, AFailingShareSheetIsLoggedAndThePanelStaysUsable) {
    // Replaces the backend after SetUp, so the panel is already open when sharing starts to fail.
    // Each of the two clicks must log the exception once, hence the count of 2, and the Rate click
    // then shows that the panel still responds.
    engine::ShareSheet::SetBackend(std::make_unique<BrokenSheet>());
    Click("Ending/Screen/Thanks/Share");
    Click("Ending/Screen/Thanks/ShareFriend");
    EXPECT_EQ(Count("Share: the share sheet failed: no share target"), 2);
    Click("Ending/Screen/Thanks/Rate");
    EXPECT_FALSE(engine::Application::openedURLs().empty());
}

TEST_F(ThanksPanelTest, RateAndTheStorePageOpenTheirLinks) {
    Click("Ending/Screen/Thanks/Rate");
    Click("Ending/Screen/Thanks/StorePage");
    const auto& urls = engine::Application::openedURLs();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], MainMenuManager::GameLink());
    EXPECT_EQ(urls[1], "https://nightshiftgames.itch.io/hotel-nights");
}

TEST_F(ThanksPanelTest, MainMenuGoesBackThroughTheLoaderAndQuitEndsTheGame) {
    Click("Ending/Screen/Thanks/MainMenu");
    StepSeconds(2.5);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    // Loading the ending in SetUp adds no line to this count, since it goes straight through
    // SceneManager and not through the loader.
    EXPECT_EQ(Count("Loading Scene !"), 2) << "the first scene's way to the menu, then this one";
    // Checked before Quit is clicked, so the final expectation can only be met by that button and
    // not by the way back to the menu.
    EXPECT_FALSE(engine::Application::quitRequested());
    engine::SceneManager::LoadScene("EndingCinematic");
    StepSeconds(12.5);
    Click("Ending/Screen/Thanks/Quit");
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(FrontEndFixture, TheNotificationHolderKeepsItsTextsAndLivesAcrossLoads) {
    BootToMenu();
    // at(0) throws when no holder exists, which fails the test instead of reading past the end.
    NotificationManager* holder = engine::GameObject::FindObjectsOfType<NotificationManager>().at(0);
    EXPECT_EQ(holder->titles[1], "Bromm Misses You!");
    EXPECT_EQ(holder->messages[2], "Another guest has vanished... you\u2019re next if you\u2019re not careful.");
    EXPECT_EQ(holder->titles[3], "Let's have some fun!");
    EXPECT_EQ(holder->messages[4], "Adventure awaits! Jump back in!");
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    holder->ScheduleNotification();
    engine::SceneManager::LoadScene("StartAnimation");
    Step(2);
    // One holder, not merely some: it has to survive the load without a second copy appearing
    // beside it.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<NotificationManager>().size(), 1u);
}

}  // namespace
}  // namespace game
