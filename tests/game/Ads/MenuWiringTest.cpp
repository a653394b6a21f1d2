#include <gtest/gtest.h>

#include <fstream>

#include "AdsTest.h"
#include "ConfigServer.h"
#include "Core/Application.h"
#include "Core/Settings.h"
#include "Prefs/PlayerPrefs.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Ads/Apps_Images.h"
#include "Scripts/Ads/Show.h"
#include "UI/Image.h"
#include "UI/Text.h"
#include "UI/UI.h"

namespace game {
namespace {

using engine::testing::ConfigServer;

// The game's own scenes against the local configuration server: what the main menu shows once
// the reply has come.
class MenuWiringTest : public AdsTest {
protected:
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        engine::PlayerPrefs::SetInt("UserOptedOut", 0);
    }
    static void Click(const std::string& path) {
        ASSERT_TRUE(engine::UI::Click(ObjectAt(path))) << path;
        StepSettled(0.05);
    }
    void BootToMenu(const std::string& configUrl) {
        engine::Settings::Set("config-url", configUrl);
        engine::SceneManager::LoadScene("0_SwitchScene");
        StepSettled(2.5);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    }
};

TEST_F(MenuWiringTest, AReplyWithFeaturedAppsAndANewerVersionFillsTheMenu) {
    const std::string reply = TempDir("server") + "/reply.txt";
    std::ifstream in(std::string(HOTEL_TESTS_DIR) + "/e2e/ads-startup/config.reply");
    std::ofstream(reply) << in.rdbuf();
    // The server comes up late: the first request fails, and the retry 10 s later finds the menu.
    ConfigServer server(reply, {"--fail-first", "1"});
    ASSERT_TRUE(server.running());
    BootToMenu(server.ConfigUrl());
    EXPECT_FALSE(ObjectAt("Canvas/Menu/MoreGames").activeSelf());
    EXPECT_TRUE(ObjectAt("Canvas/Rate").activeSelf());
    StepSettled(10);
    ASSERT_EQ(server.ConfigRequests(), 2);
    EXPECT_TRUE(ObjectAt("Canvas/Menu/MoreGames").activeSelf());
    EXPECT_FALSE(ObjectAt("Canvas/Rate").activeSelf());
    EXPECT_TRUE(ObjectAt("Canvas/Menu/Credits").activeSelf());
    EXPECT_TRUE(ObjectAt("Panels/UpdatePanel").activeSelf());
    EXPECT_TRUE(ObjectAt("Show/MenuOverlay/FeaturedCard").activeSelf());
    EXPECT_TRUE(ObjectAt("Show/MenuOverlay/FeaturedCard/Picture").GetComponent<engine::Image>()->overrideSprite);
    EXPECT_EQ(ObjectAt("Show/MenuOverlay/FeaturedCard/Name").GetComponent<engine::Text>()->text, "Lantern Street");

    Click("Panels/UpdatePanel/Window/Update");
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), server.Url("/store/hotel-nights"));
    Click("Panels/UpdatePanel/Window/Close");
    EXPECT_FALSE(ObjectAt("Panels/UpdatePanel").activeSelf());

    Click("Canvas/Menu/MoreGames");
    ASSERT_TRUE(ObjectAt("Show/MenuOverlay/MoreGamesPanel").activeSelf());
    EXPECT_EQ(ObjectAt("Show/MenuOverlay/MoreGamesPanel/Window/App3/Name").GetComponent<engine::Text>()->text,
              "Night Ferry");
    Click("Show/MenuOverlay/MoreGamesPanel/Window/App2");
    EXPECT_EQ(engine::Application::openedURLs().back(), server.Url("/apps/quiet-ward"));
    Click("Show/MenuOverlay/MoreGamesPanel/Window/Close");
    EXPECT_FALSE(ObjectAt("Show/MenuOverlay/MoreGamesPanel").activeSelf());

    // A night hides the overlay; the menu shows it again.
    engine::SceneManager::LoadScene("FirstNight");
    Step(2);
    EXPECT_FALSE(ObjectAt("Show/MenuOverlay").activeSelf());
    engine::SceneManager::LoadScene("MainMenu");
    Step(2);
    EXPECT_TRUE(ObjectAt("Show/MenuOverlay").activeSelf());
}

TEST_F(MenuWiringTest, AReplyBeforeTheMenuIsAppliedAtTheMenusStartWithoutAnUpdatePanel) {
    const std::string reply = TempDir("server") + "/reply.txt";
    std::ifstream in(std::string(HOTEL_TESTS_DIR) + "/e2e/ads-startup/config.reply");
    std::ofstream(reply) << in.rdbuf();
    ConfigServer server(reply);
    BootToMenu(server.ConfigUrl());
    EXPECT_TRUE(ObjectAt("Canvas/Menu/MoreGames").activeSelf());
    EXPECT_FALSE(ObjectAt("Canvas/Rate").activeSelf());
    EXPECT_TRUE(ObjectAt("Show/MenuOverlay/FeaturedCard").activeSelf());
    EXPECT_FALSE(ObjectAt("Panels/UpdatePanel").activeSelf()) << "no menu was there when the newer version was named";
}

TEST_F(MenuWiringTest, InReviewTheCreditsButtonHidesWhenTheReplyComes) {
    const std::string reply = TempDir("server") + "/reply.txt";
    std::ofstream(reply) << "true\nfalse\nc\nn1\nl1\ni1\nn2\nl2\ni2\nn3\nl3\ni3\n45\ntrue\n";
    ConfigServer server(reply);
    BootToMenu(server.ConfigUrl());
    EXPECT_FALSE(ObjectAt("Canvas/Menu/MoreGames").activeSelf());
    EXPECT_TRUE(ObjectAt("Canvas/Rate").activeSelf());
    EXPECT_TRUE(Show::InReview);
    EXPECT_FALSE(ObjectAt("Canvas/Menu/Credits").activeSelf()) << "the scene has it off and in review it stays off";
    EXPECT_FALSE(ObjectAt("Panels/UpdatePanel").activeSelf());
}

}  // namespace
}  // namespace game
