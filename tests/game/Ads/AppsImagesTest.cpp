#include <gtest/gtest.h>

#include <fstream>

#include "AdsTest.h"
#include "ConfigServer.h"
#include "Core/Application.h"
#include "Scripts/Ads/Apps_Images.h"
#include "Scripts/Ads/GameSettings.h"
#include "Scripts/Ads/Show.h"

namespace game {
namespace {

using engine::testing::ConfigServer;

class AppsImagesTest : public AdsTest {
protected:
    Apps_Images* panel = nullptr;
    engine::GameObject* featured = nullptr;

    // A panel with its three pictures and names, the card switched off, and the remote texts set.
    void MakePanel() {
        panel = Make<Apps_Images>("Panel");
        featured = engine::GameObject::Create("Card");
        // The card starts off, so finding it active later proves that the code under test switched
        // it on.
        featured->SetActive(false);
        panel->featuredGame = featured;
        panel->app1 = engine::GameObject::Create("Pic1")->AddComponent<engine::Image>();
        panel->app2 = engine::GameObject::Create("Pic2")->AddComponent<engine::Image>();
        panel->app3 = engine::GameObject::Create("Pic3")->AddComponent<engine::Image>();
        panel->featured_app = engine::GameObject::Create("CardPic")->AddComponent<engine::Image>();
        panel->app1_name = engine::GameObject::Create("Name1")->AddComponent<engine::Text>();
        panel->featured_comment = engine::GameObject::Create("Comment")->AddComponent<engine::Text>();
        // A text no case sets remotely, so a label left alone can be told from one overwritten.
        panel->app1_name->text = "as the scene has it";
        Show::app1_name = "Lantern Street";
        Show::app1_id = "https://store.example/lantern";
        Show::Featured_comment = "Guests also enjoyed";
        Show::app2_name = "Quiet Ward";
        Show::app3_name = "Night Ferry";
        Step();
    }
};

TEST_F(AppsImagesTest, EachPictureLinkGetsAPictureOrLeavesThePanelAsTheSceneHasIt) {
    struct Case {
        const char* what;
        std::string link;  // a path on the local server, or a whole link
        bool arrives;
        const char* logged;
    };
    const std::string dir = TempDir("server");
    std::ofstream(dir + "/reply.txt") << "unused";
    ConfigServer server(dir + "/reply.txt");
    ASSERT_TRUE(server.running());
    // This machine's server, by an address that is not one of its loopback addresses.
    std::string elsewhere = server.Url("/pictures/app1.png");
    elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "0.0.0.0");
    const std::vector<Case> cases = {
        {"a PNG", "/pictures/app1.png", true, ""},
        {"corrupt bytes", "/pictures/corrupt.png", false, "not a readable PNG or JPEG picture"},
        {"404", "/status/404", false, "HTTP error 404"},
        {"over the picture budget", "/pictures/huge.png", false, "over the budget"},
        {"over the file cap", "/bytes/9000000", false, "reply body larger than"},
        {"not http", "ftp://127.0.0.1/app1.png", false, "only http and https are fetched"},
        {"plain http elsewhere", elsewhere, false, "plain http goes only to this machine"},
        {"empty", "", false, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        MakePanel();
        Make<GameSettings>("Settings")->showDebugLogs = true;
        engine::Debug::SetLogEnabled(true);
        Show::app1_image_link = c.link.rfind('/', 0) == 0 ? server.Url(c.link) : c.link;
        Show::app2_image_link = server.Url("/pictures/app2.png");
        Show::app3_image_link = server.Url("/pictures/app3.png");
        panel->LetsGo();
        StepSettled(0.5);
        EXPECT_EQ(bool(panel->app1->overrideSprite), c.arrives) << c.what;
        EXPECT_EQ(bool(panel->featured_app->overrideSprite), c.arrives) << c.what;
        EXPECT_EQ(featured->activeSelf(), c.arrives) << c.what;
        EXPECT_EQ(panel->app1_name->text, c.arrives ? "Lantern Street" : "as the scene has it") << c.what;
        EXPECT_EQ(panel->app1_default_id, c.arrives ? "https://store.example/lantern" : "") << c.what;
        if (*c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.what;
        }
        // The other two apps are not held up by the first one's failure.
        EXPECT_TRUE(panel->app2->overrideSprite) << c.what;
        EXPECT_EQ(panel->app2_default_id, "") << c.what;
        ASSERT_TRUE(panel->app3->overrideSprite) << c.what;
        EXPECT_EQ(panel->app3->overrideSprite->texture()->width(), 96) << c.what;
        EXPECT_FLOAT_EQ(panel->app3->overrideSprite->pivot().x, 0.5f) << c.what;
    }
}

TEST_F(AppsImagesTest, CachedPicturesAreNeverDownloadedAgainAndTheTextsAreCopiedAgain) {
    const std::string dir = TempDir("server");
    std::ofstream(dir + "/reply.txt") << "unused";
    ConfigServer server(dir + "/reply.txt");
    MakePanel();
    Show::app1_image_link = server.Url("/pictures/app1.png");
    Show::app2_image_link = server.Url("/pictures/app2.png");
    Show::app3_image_link = server.Url("/pictures/app3.png");
    panel->LetsGo();
    StepSettled(0.5);
    ASSERT_TRUE(panel->app1->overrideSprite);
    EXPECT_FALSE(featured->activeSelf()) << "no menu settings object is registered";
    // Spoils the label and changes its source, so the second LetsGo must copy the text again
    // although the picture is already held.
    panel->app1_name->text = "changed";
    Show::app1_name = "Lantern Street Redux";
    panel->LetsGo();
    StepSettled(0.5);
    // Still one request after two LetsGo calls.
    EXPECT_EQ(server.Requests("/pictures/app1.png"), 1);
    EXPECT_EQ(server.Requests("/pictures/app3.png"), 1);
    EXPECT_EQ(panel->app1_name->text, "Lantern Street Redux");
    panel->ClickApp1();
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), "https://store.example/lantern");
}

TEST_F(AppsImagesTest, TheMenuShowsTheFeaturedCardAndMoreGamesAtItsStartWhenTheReplyCameFirst) {
    MakePanel();
    // Set before the settings object is made, as if the reply had come before the menu.
    Show::Show_Featured = true;
    Show::InReview = true;
    auto* settings = Make<GameSettings>("Settings");
    settings->showDebugLogs = true;
    auto* more = engine::GameObject::Create("More");
    auto* rate = engine::GameObject::Create("Rate");
    auto* credits = engine::GameObject::Create("Credits");
    more->SetActive(false);
    credits->SetActive(false);
    settings->MoreGamesBtn = more;
    settings->RateUsBtn = rate;
    settings->CreditsBtn = credits;
    // Gives the settings object frames to start in; no LetsGo call is involved here.
    Step(2);
    EXPECT_TRUE(featured->activeSelf());
    EXPECT_TRUE(more->activeSelf());
    // The rate button gives way to the more-games button when featuring is on.
    EXPECT_FALSE(rate->activeSelf());
    EXPECT_FALSE(credits->activeSelf()) << "in review the credits button keeps its scene state";
    EXPECT_EQ(Show::GameSettings.TryGet(), settings);
}

}  // namespace
}  // namespace game
