/*
 * These tests boot to the menu with a chosen saved store, press its buttons by path and check
 * which scene follows and what is left on disk. The store must be written before BootToMenu, since
 * the menu decides from it whether Continue is on and whether New Game asks first. On reads a
 * button's state together with its look, and StoredOnDisk checks what a later run would find. Log
 * counts show that a repeated press does nothing more.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Audio/AudioSource.h"
#include "Core/Application.h"
#include "FrontEndFixture.h"
#include "Prefs/PlayerPrefs.h"
#include "Scripts/UI/MainMenuManager.h"
#include "Scripts/UI/SaveLastPlayedScene.h"
#include "Scripts/UI/UI_Button.h"
#include "Services/ShareSheet.h"
#include "UI/Button.h"
#include "UI/CanvasGroup.h"
#include "UI/EventSystem.h"

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr const char* kLastScene = "LASTSCENEPLAYED";
constexpr const char* kProgress = "Key_SceneSavedData";
constexpr const char* kSavedProgress = R"({"4": {"segmentIndex": 2}})";

class MainMenuTest : public FrontEndFixture {
protected:
    // A stored stay, as a night scene and its conversations leave it.
    static void StoreStay(const std::string& lastScene) {
        PlayerPrefs::SetString(kLastScene, lastScene);
        PlayerPrefs::SetString(kProgress, kSavedProgress);
        PlayerPrefs::Save();
    }
    static UI_Button& NewGame() { return Component<UI_Button>("Canvas/Menu/NewGame"); }
    static UI_Button& Continue() { return Component<UI_Button>("Canvas/Menu/Continue"); }
    // A button counts as on only when both it and its group are interactable. Each call also
    // checks the matching alpha, 1 or 0.6, so a look that disagrees with the state fails the
    // calling test.
    static bool On(const char* path) {
        const auto& group = Component<engine::CanvasGroup>(path);
        const bool on = Component<engine::Button>(path).interactable && group.interactable;
        EXPECT_EQ(group.alpha, on ? 1.0f : 0.6f) << path;
        return on;
    }
    static bool WarningShown() { return ObjectAt("Panels/WarningPanel").activeSelf(); }
    static float MusicVolume() { return Component<engine::AudioSource>("AudioManager/Music").volume; }
    // The store as the next run would read it.
    static std::optional<std::string> StoredOnDisk(const char* key) {
        // Reloading first makes the answer come from the saved store, so a change that was never
        // saved does not pass. A missing key gives nullopt, which keeps it apart from a stored
        // empty string.
        PlayerPrefs::Load();
        if (!PlayerPrefs::HasKey(key)) return std::nullopt;
        return PlayerPrefs::GetString(key);
    }
};

// lastScene without a value means that nothing is stored at all, while an empty string is a stored
// name that cannot be resumed and so warns.
struct RefreshCase {
    const char* name;
    std::optional<std::string> lastScene;
    bool continueOn;
    bool warned;
};
void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class MenuRefreshTest : public MainMenuTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(MenuRefreshTest, ContinueIsOnExactlyWhenTheLastSceneCanBeResumed) {
    const RefreshCase& c = GetParam();
    if (c.lastScene) StoreStay(*c.lastScene);
    BootToMenu();
    EXPECT_EQ(On("Canvas/Menu/Continue"), c.continueOn);
    EXPECT_TRUE(On("Canvas/Menu/NewGame"));
    EXPECT_EQ(Count("Tesssssssst !!!!!!!!!!!!"), 1);
    EXPECT_EQ(Logged("is not a scene the game can resume"), c.warned);
    EXPECT_EQ(MusicVolume(), 1.0f);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stored, MenuRefreshTest,
                         ::testing::Values(RefreshCase{"Nothing", std::nullopt, false, false},
                                           RefreshCase{"ANight", "SecondNight", true, false},
                                           RefreshCase{"TheMidNight", "ThirdMIDNight", true, false},
                                           RefreshCase{"ASceneThatIsNoStay", "JumpScare 1", false, true},
                                           RefreshCase{"TheMenuItself", "MainMenu", false, true},
                                           RefreshCase{"NotInTheBuild", "Basement", false, true},
                                           RefreshCase{"Empty", "", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Continue relies on the night's name on disk, written by the night's start: in a scene that holds
// nothing else that saves the store (no controls, no conversation), the next run still finds it.
TEST_F(MainMenuTest, ANightsStartAloneStoresItsNameForTheNextRun) {
    // This second boot replaces the real scenes with empty ones and uses another data folder, so
    // nothing SetUp stored can be mistaken for the night's own write.
    BootWith(std::string(HOTEL_TESTS_DIR) + "/game/Assets", TempDir("bare"));
    engine::SceneManager::LoadScene("ThirdNight");
    engine::GameObject::Create("LastScenePlayed")->AddComponent<SaveLastPlayedScene>();
    Step(2);
    EXPECT_EQ(StoredOnDisk(kLastScene), "ThirdNight");
}

TEST_F(MainMenuTest, NewGameWithoutAStayFadesPlaysItsClipAndThenLoadsTheIntro) {
    // Progress alone, with no last scene, is not a stay: New Game asks nothing, and the progress
    // is still on disk at the end.
    PlayerPrefs::SetString(kProgress, kSavedProgress);
    PlayerPrefs::Save();
    BootToMenu();
    Click("Canvas/Menu/NewGame");
    EXPECT_TRUE(Logged("New Game"));
    EXPECT_TRUE(Logged("Vibration: Selection"));
    EXPECT_TRUE(Logged("Audio: \"UI\" plays \"Click\" once"));
    EXPECT_TRUE(Logged("Audio: \"UI\" plays \"NewGame\" once"));
    EXPECT_FALSE(On("Canvas/Menu/NewGame"));
    EXPECT_FALSE(WarningShown());
    // After one second the screen is black and the music silent, yet the scene has to wait for the
    // clip; 1.2 s more makes 2.2 s, past its end.
    StepSeconds(1.0);
    EXPECT_EQ(Component<engine::CanvasGroup>("Fade/BlackPanel").alpha, 1.0f);
    EXPECT_EQ(MusicVolume(), 0.0f);
    // The clip lasts 2 s; the intro comes without the transition.
    EXPECT_EQ(ActiveScene(), "MainMenu");
    StepSeconds(1.2);
    EXPECT_EQ(ActiveScene(), "StartScene");
    EXPECT_TRUE(Logged("Loading Scene Instant !"));
    // This one line is from the boot's own move to the menu; the intro's load writes the other
    // message.
    EXPECT_EQ(Count("Loading Scene !"), 1);
    EXPECT_EQ(StoredOnDisk(kProgress), kSavedProgress);
}

TEST_F(MainMenuTest, NewGameOverAStayAsksFirstAndStaysOffWhateverTheAnswer) {
    StoreStay("SecondNight");
    BootToMenu();
    Click("Canvas/Menu/NewGame");
    EXPECT_TRUE(WarningShown());
    EXPECT_TRUE(Logged("Audio: \"UI\" plays \"Click\" once"));
    EXPECT_FALSE(Logged("plays \"NewGame\""));
    StepSeconds(3.0);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    Click("Canvas/Menu/NewGame");
    EXPECT_EQ(Count("New Game"), 1);
    EXPECT_FALSE(On("Canvas/Menu/NewGame"));
}

TEST_F(MainMenuTest, TheWarningsNewGameClearsTheStayOnlyOnceItsClipHasPlayed) {
    StoreStay("FourthNight");
    BootToMenu();
    Click("Canvas/Menu/NewGame");
    Click("Panels/WarningPanel/Window/NewGame");
    EXPECT_FALSE(WarningShown());
    EXPECT_TRUE(Logged("Audio: \"UI\" plays \"NewGame\" once"));
    // Continue is pressed while the new game is under way and must not start a load of its own.
    Click("Canvas/Menu/Continue");
    EXPECT_FALSE(Logged("Continue Button Clicked"));
    // At 1.5 s the clip is still playing and both keys are there; at 2.2 s it has ended and they
    // are gone from disk too. A stay cleared at the press would be lost if the player quit during
    // the clip.
    StepSeconds(1.5);
    EXPECT_TRUE(PlayerPrefs::HasKey(kLastScene));
    EXPECT_TRUE(PlayerPrefs::HasKey(kProgress));
    StepSeconds(0.7);
    EXPECT_EQ(ActiveScene(), "StartScene");
    EXPECT_EQ(StoredOnDisk(kLastScene), std::nullopt);
    EXPECT_EQ(StoredOnDisk(kProgress), std::nullopt);
}

class ContinueTest : public MainMenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ContinueTest, LoadsTheStoredSceneWithTheTransitionOnce) {
    const std::string button = GetParam();
    StoreStay("ThirdNight");
    BootToMenu();
    // The warning's own Continue sits in a panel that New Game opens, so that press has to come
    // first.
    if (button.find("Warning") != std::string::npos) Click("Canvas/Menu/NewGame");
    Click(button);
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(On("Canvas/Menu/Continue"));
    EXPECT_EQ(Count("Continue Button Clicked"), 1);
    // The boot accounts for the first of the two, so Continue starts one load.
    EXPECT_EQ(Count("Loading Scene !"), 2);
    Click("Canvas/Menu/Continue");
    EXPECT_EQ(Count("Continue Button Clicked"), 1);
    StepSeconds(2.5);
    EXPECT_EQ(ActiveScene(), "ThirdNight");
    EXPECT_EQ(StoredOnDisk(kProgress), kSavedProgress);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ContinueTest,
                         ::testing::Values("Canvas/Menu/Continue", "Panels/WarningPanel/Window/Continue"),
                         [](const auto& info) { return info.index == 0 ? "Menu" : "Warning"; });

// A hand-edited or older store must not leave the player without a way into the game.
TEST_F(MainMenuTest, AStoredSceneThatCannotBeResumedLeavesTheMenuUsable) {
    StoreStay("Basement");
    BootToMenu();
    Click("Canvas/Menu/NewGame");
    Click("Panels/WarningPanel/Window/Continue");
    // This is as long as the successful Continue test waits, so a load would have finished by now.
    StepSeconds(2.5);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(Logged("Continue Button Clicked"));
    EXPECT_FALSE(On("Canvas/Menu/Continue"));
    EXPECT_TRUE(On("Canvas/Menu/NewGame"));
    EXPECT_EQ(StoredOnDisk(kLastScene), "Basement");

    // The refused Continue left New Game on, so a second round through the warning can clear the
    // unusable name and reach the intro.
    Click("Canvas/Menu/NewGame");
    Click("Panels/WarningPanel/Window/NewGame");
    StepSeconds(2.2);
    EXPECT_EQ(ActiveScene(), "StartScene");
    EXPECT_EQ(StoredOnDisk(kLastScene), std::nullopt);
}

TEST_F(MainMenuTest, ThePanelsOpenAndCloseAndRateAndShareUseTheStoreLink) {
    BootToMenu();
    for (const char* name : {"RemoveAds", "Credits"}) {
        SCOPED_TRACE(name);
        const std::string panel = std::string("Panels/") + name + "Panel";
        Click(std::string("Canvas/Menu/") + name);
        EXPECT_TRUE(ObjectAt(panel).activeSelf());
        Click(panel + "/Window/Close");
        EXPECT_FALSE(ObjectAt(panel).activeSelf());
    }
    // Until game_link is set below, Rate and Share both use this link built from the application's
    // identifier.
    const std::string link = "https://play.google.com/store/apps/details?id=" + engine::Application::identifier();
    Click("Canvas/Rate");
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), link);
    Click("Canvas/Share");
    const auto& shared = engine::ShareSheet::headless()->requests();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].subject, engine::Application::productName());
    EXPECT_EQ(shared[0].text, "Hey, Check this App!,\n" + link);

    MainMenuManager::game_link = "https://example.org/hotel";
    Click("Canvas/Rate");
    EXPECT_EQ(engine::Application::openedURLs().back(), "https://example.org/hotel");
}

// Without a reply that features apps the more-games button stays hidden and Rate shows; the
// credits button comes up since the game is not in review.
TEST_F(MainMenuTest, WithoutFeaturedAppsRateShowsAndMoreGamesStaysHidden) {
    BootToMenu();
    EXPECT_FALSE(ObjectAt("Canvas/Menu/MoreGames").activeSelf());
    EXPECT_TRUE(ObjectAt("Canvas/Rate").activeSelf());
    EXPECT_TRUE(ObjectAt("Canvas/Menu/Credits").activeSelf());
    EXPECT_TRUE(ObjectAt("Show/MenuOverlay").activeSelf());
}

// The release goes to the button that took the press, wherever the finger is by then.
TEST_F(MainMenuTest, AReleaseAwayFromAPressedButtonStillClicks) {
    StoreStay("SecondNight");
    BootToMenu();
    const auto centre = engine::UI::ScreenCentreOf(ObjectAt("Canvas/Menu/Continue"));
    ASSERT_TRUE(centre);
    engine::EventSystem::QueuePointerDown(3, *centre);
    // The press gets a frame of its own before the release, and both carry pointer id 3 so that
    // the release belongs to the same finger.
    Step();
    EXPECT_NEAR(ObjectAt("Canvas/Menu/Continue").transform().localScale().x, 0.8f, 0.2f);
    engine::EventSystem::QueuePointerUp(3, {5.0f, 5.0f});
    Step();
    EXPECT_TRUE(Logged("Continue Button Clicked"));
}

}  // namespace
}  // namespace game
