#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "AdsTest.h"
#include "ConfigServer.h"
#include "Core/LogText.h"
#include "Core/Settings.h"
#include "Scripts/Ads/GameSettings.h"
#include "Scripts/Ads/RemoteConfigReply.h"
#include "Scripts/Ads/Show.h"
#include "Scripts/Ads/VersionChecker.h"
#include "Scripts/Core/LoadingScene.h"
#include "Time/Time.h"

namespace game {
namespace {

using engine::testing::ConfigServer;

// Position gives each line its meaning: 0 is the ads switch, 1 the featured switch, 2 the comment,
// 3 to 11 three groups of name, picture and id, 12 the interval and 13 the review switch. Tests
// change single lines by these indexes.
const std::vector<std::string> kGood = {"true", "true", "Comment",   "App One", "pic1", "id1", "App Two",
                                        "pic2", "id2",  "App Three", "pic3",    "id3",  "45",  "false"};

// The ending follows the last line too, so a body from here always closes with one.
std::string Join(const std::vector<std::string>& lines, const std::string& end) {
    std::string body;
    for (const auto& line : lines) body += line + end;
    return body;
}

// Takes the lines by value, so kGood stays unchanged; the index must lie inside the list.
std::vector<std::string> With(std::vector<std::string> lines, size_t at, const std::string& value) {
    lines[at] = value;
    return lines;
}

class RemoteConfigTest : public AdsTest {
protected:
    std::string replyFile;

    void SetUp() override {
        AdsTest::SetUp();
        // Chosen once per test, because Fetch runs SetUp again while a running server keeps
        // reading the path it was given.
        if (replyFile.empty()) replyFile = TempDir("server") + "/reply.txt";
    }
    // Binary mode keeps "\r\n" and lone "\r" as written. The temporary stream closes at the end of
    // the statement, so the next request finds the whole body.
    void Reply(const std::string& body) { std::ofstream(replyFile, std::ios::binary | std::ios::trunc) << body; }
    // A fresh run whose holder fetches from `url`; steps until its first reply is handled.
    Show* Fetch(const std::string& url) {
        // The reset comes first and the address second, so that the new Show starts with the
        // address in place.
        SetUp();
        engine::Settings::Set("config-url", url);
        Show* show = Make<Show>("Show");
        StepSettled(0.1);
        return show;
    }
};

TEST_F(RemoteConfigTest, TheReplyIsReadByPositionAfterCuttingLinesAndDroppingComments) {
    struct Case {
        const char* what;
        std::string body;
        bool ads;
        // When this is false the app texts are not taken over either, so the first name stays
        // empty.
        bool featured;
        // Falls back to 30 for text that is no finite number and for 12, while 45.5 and 1e3 are
        // taken as they are.
        float interval;
        bool review;
        std::string app1;
        // Counted after comments and empty lines are dropped, so 13 values with two comment lines
        // in front still count as 13. More than 14 is accepted.
        int malformed;  // the line count the warning names, -1 when applied
    };
    const std::string ok = Join(kGood, "\n");
    // Only a # or // at the very start of a line makes a comment. With " # lobby" in front every
    // value moves down by one: position 0 is no longer "true", so ads are off; position 3 holds
    // "Comment", which becomes the first app's name; position 12 holds "id3", so the interval is
    // 30.
    const std::vector<Case> cases = {
        {"LF", ok, true, true, 45, false, "App One", -1},
        {"CR LF", Join(kGood, "\r\n"), true, true, 45, false, "App One", -1},
        {"CR", Join(kGood, "\r"), true, true, 45, false, "App One", -1},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + ok, true, true, 45, false, "App One", -1},
        {"no end after the last line", ok.substr(0, ok.size() - 1), true, true, 45, false, "App One", -1},
        {"comments and empty lines", "# hotel\n\n// lobby\n" + Join(kGood, "\n\n#x\n"), true, true, 45, false,
         "App One", -1},
        {"a blank before # is a value", " # lobby\n" + ok, false, true, 30, false, "Comment", -1},
        {"a line of blanks is a value", "   \n" + ok, false, true, 30, false, "Comment", -1},
        {"13 lines", Join(std::vector<std::string>(kGood.begin(), kGood.end() - 1), "\n"), true, false, 30, false, "",
         13},
        {"13 lines and comments", "#a\n//b\n" + Join(std::vector<std::string>(kGood.begin(), kGood.end() - 1), "\n"),
         true, false, 30, false, "", 13},
        {"16 lines", ok + "1.0.0\nhttps://store.example/hotel\n", true, true, 45, false, "App One", -1},
        {"TRUE", Join(With(kGood, 0, "TRUE"), "\n"), true, true, 45, false, "App One", -1},
        {"True", Join(With(kGood, 0, "True"), "\n"), true, true, 45, false, "App One", -1},
        {"yes", Join(With(kGood, 0, "yes"), "\n"), false, true, 45, false, "App One", -1},
        {"blank before true", Join(With(kGood, 0, " true"), "\n"), false, true, 45, false, "App One", -1},
        {"in review", Join(With(kGood, 13, "true"), "\n"), true, true, 45, true, "App One", -1},
        {"featured off keeps the texts", Join(With(kGood, 1, "false"), "\n"), true, false, 45, false, "", -1},
        {"interval 12", Join(With(kGood, 12, "12"), "\n"), true, true, 30, false, "App One", -1},
        {"interval abc", Join(With(kGood, 12, "abc"), "\n"), true, true, 30, false, "App One", -1},
        {"interval 1e3", Join(With(kGood, 12, "1e3"), "\n"), true, true, 1000, false, "App One", -1},
        {"interval 45,5", Join(With(kGood, 12, "45,5"), "\n"), true, true, 30, false, "App One", -1},
        {"interval 45.5", Join(With(kGood, 12, "45.5"), "\n"), true, true, 45.5f, false, "App One", -1},
        {"interval NaN", Join(With(kGood, 12, "nan"), "\n"), true, true, 30, false, "App One", -1},
        {"interval inf", Join(With(kGood, 12, "inf"), "\n"), true, true, 30, false, "App One", -1},
    };
    ConfigServer server(replyFile);
    ASSERT_TRUE(server.running());
    for (const Case& c : cases) {
        Reply(c.body);
        Fetch(server.ConfigUrl());
        // The body is logged before its line count matters, so this holds for malformed replies
        // too. Without it nothing was received and the checks below would mean little.
        ASSERT_TRUE(Logged("Found ... ==>")) << c.what;
        EXPECT_EQ(bool(Show::Show_Ads), c.ads) << c.what;
        EXPECT_EQ(bool(Show::Show_Featured), c.featured) << c.what;
        EXPECT_FLOAT_EQ(float(Show::TimerAds), c.interval) << c.what;
        EXPECT_EQ(bool(Show::InReview), c.review) << c.what;
        EXPECT_EQ(std::string(Show::app1_name), c.app1) << c.what;
        // For applied replies this text names -1 and is not looked for.
        const std::string warning =
            "Remote config malformed. Expected 14 lines, received " + std::to_string(c.malformed) + ".";
        EXPECT_EQ(Logged("Remote config malformed"), c.malformed >= 0) << c.what;
        if (c.malformed >= 0) {
            EXPECT_TRUE(Logged(warning)) << c.what;
        }
    }
}

TEST_F(RemoteConfigTest, TheOptionalVersionAndStoreLinkApplyOnlyWhenPresent) {
    struct Case {
        const char* version;
        bool newer;
    };
    // The results fit a running version of 1.0.0: "1.0" is lower because its third part is absent,
    // and "1.0.1" is higher. Five parts or a letter make the line no version at all.
    const Case cases[] = {{"1.2", true},    {"1.2.3.4", true}, {"1.2.3.4.5", false}, {"1.x", false},
                          {"1.0.0", false}, {"0.9.9", false},  {"1.0", false},       {"1.0.1", true}};
    ConfigServer server(replyFile);
    for (const Case& c : cases) {
        // The version is the fifteenth line. With no sixteenth, the store link must stay empty.
        Reply(Join(kGood, "\n") + c.version + "\n");
        Fetch(server.ConfigUrl());
        EXPECT_EQ(Logged("A newer version exists!"), c.newer) << c.version;
        EXPECT_EQ(std::string(Show::GameUpdate_Link), "") << c.version;
    }
    Reply(Join(kGood, "\n") + "2.0\nhttps://store.example/hotel\n");
    Fetch(server.ConfigUrl());
    EXPECT_EQ(std::string(Show::GameUpdate_Link), "https://store.example/hotel");
}

TEST_F(RemoteConfigTest, IsNewerVersionComparesEveryPartAndAnAbsentPartCountsBelowZero) {
    struct Case {
        const char* remote;
        const char* local;
        bool newer;
    };
    // Parts compare as numbers, so 2.0 is below 10.0. "1.2.0" beats "1.2" because an absent part
    // ranks under zero. A version needs two to four plain numbers: "1", an empty part, a sign, a
    // leading blank or a number too large gives false, and so does an unreadable local version.
    const Case cases[] = {{"1.1", "1.0.9", true},  {"1.0", "1.0.1", false},      {"1.2.0", "1.2", true},
                          {"1.2", "1.2.0", false}, {"1.2.3.5", "1.2.3.4", true}, {"2.0", "10.0", false},
                          {"1.2", "1.2", false},   {"1", "0.1", false},          {"1.2.3.4.5", "1.0", false},
                          {"1.x", "1.0", false},   {"1..2", "1.0", false},       {"-1.2", "1.0", false},
                          {" 1.2", "1.0", false},  {"1.2", "abc", false},        {"99999999999.0", "1.0", false}};
    for (const Case& c : cases) EXPECT_EQ(VersionChecker::IsNewer(c.remote, c.local), c.newer) << c.remote;
}

TEST_F(RemoteConfigTest, FailuresRetryAfterTenScaledSecondsShortRepliesAfterThirtyAndAGoodOneEndsTheFetching) {
    ConfigServer server(replyFile);
    Reply("true\nfalse\n");
    Show* show = Fetch(server.ConfigUrl());
    ASSERT_TRUE(Logged("received 2."));
    const double first = engine::Time::realtimeAsDouble();
    const double second = StepUntilLogged("received 2.", 40, 2);
    EXPECT_NEAR(second - first, 30.0, 0.2);
    // Paused, the retry waits: its wait is on scaled time.
    engine::Time::SetTimeScale(0.0f);
    StepSettled(45);
    EXPECT_EQ(CountLogged("received 2."), 2u);
    engine::Time::SetTimeScale(1.0f);
    Reply(Join(kGood, "\n"));
    EXPECT_GT(StepUntilLogged("Found ... ==>true\\ntrue", 40), 0.0);
    const int requests = server.ConfigRequests();
    StepSettled(120);
    EXPECT_EQ(server.ConfigRequests(), requests);
    EXPECT_EQ(show->longStringFromFile, Join(kGood, "\n"));

    // Nothing listens on port 1 of this machine: every request fails at once.
    Fetch(engine::testing::kClosedConfigUrl);
    ASSERT_EQ(CountLogged("Error .. "), 1u);
    const double failed = engine::Time::realtimeAsDouble();
    EXPECT_NEAR(StepUntilLogged("Error .. ", 20, 2) - failed, 10.0, 0.2);
    EXPECT_NEAR(StepUntilLogged("Error .. ", 20, 3) - failed, 20.0, 0.3);
}

TEST_F(RemoteConfigTest, BadRepliesAndAddressesGiveALogLineTheDefaultsAndARetry) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        const char* logged;
        double retry;
    };
    const std::vector<Case> cases = {
        {"500", {"--config-status", "500"}, "Error .. HTTP error 500", 10},
        {"garbage", {"--config-body", "garbage"}, "received 1.", 30},
        {"empty", {"--config-body", "empty"}, "received 0.", 30},
        {"binary", {"--config-body", "binary"}, "Expected plain text", 30},
        {"10 MB", {"--config-body", "huge"}, "Error .. reply body larger than", 10},
    };
    for (const Case& c : cases) {
        // The server's misbehaviour is fixed by its start options, so each case needs its own.
        ConfigServer server(replyFile, c.options);
        SetUp();
        // Values unlike the defaults, so that a default found afterwards must have been written by
        // the failed fetch. They are set after SetUp and without Fetch, which would run SetUp
        // again. The app name is the exception and must survive.
        Show::Show_Ads = false;
        Show::TimerAds = 90.0f;
        Show::InReview = true;
        Show::app1_name = "kept";
        engine::Settings::Set("config-url", server.ConfigUrl());
        Make<Show>("Show");
        StepSettled(0.1);
        EXPECT_TRUE(Logged(c.logged)) << c.what;
        EXPECT_TRUE(Show::Show_Ads) << c.what;
        EXPECT_FLOAT_EQ(float(Show::TimerAds), 30.0f) << c.what;
        EXPECT_FALSE(Show::InReview) << c.what;
        EXPECT_EQ(std::string(Show::app1_name), "kept") << c.what;
        // With the 0.1 s above this passes the first retry but ends before a second one, hence
        // exactly two requests.
        StepSettled(c.retry + 0.2);
        EXPECT_EQ(server.ConfigRequests(), 2) << c.what;
    }
}

// Whatever a reply holds, the line that logs it stays one line for a reader of the log.
TEST(RemoteConfigReplyTest, TheLoggedReplyEscapesWhatCouldBreakOrHideALine) {
    EXPECT_EQ(RemoteConfigReply::ForLog("true\r\nfalse\n"), "true\\r\\nfalse\\n");
    for (const char* body : {"next \xC2\x85 line", "separator \xE2\x80\xA8",
                             "csi \xC2\x9B"
                             "2J",
                             "stray \xff byte"}) {
        EXPECT_TRUE(engine::LogText::IsPlain(RemoteConfigReply::ForLog(body))) << body;
    }
}

TEST_F(RemoteConfigTest, ARedirectToAnotherSchemeIsRefused) {
    ConfigServer server(replyFile);
    Reply(Join(kGood, "\n"));
    Fetch(server.Url("/redirect?to=https://127.0.0.1:1/TovoZudiz1Android/config.php"));
    EXPECT_TRUE(Logged("Error .. "));
    EXPECT_FALSE(Logged("Found ..."));
    // The redirect has a path of its own, so 0 shows that the configuration was not served by this
    // server either.
    EXPECT_EQ(server.ConfigRequests(), 0);
}

TEST_F(RemoteConfigTest, ASlowServerTimesOutAfterEightSeconds) {
    ConfigServer server(replyFile, {"--config-delay", "10"});
    Reply(Join(kGood, "\n"));
    // Measured on the real clock, since the server's delay passes in real time. Ending before its
    // 10 s shows that the client gave up first.
    const auto started = std::chrono::steady_clock::now();
    Fetch(server.ConfigUrl());
    EXPECT_TRUE(Logged("Error .. ")) << "no time-out";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_TRUE(Show::Show_Ads);
}

TEST_F(RemoteConfigTest, OnlyHttpsOrPlainHttpToThisMachineIsFetched) {
    struct Case {
        const char* url;
        bool refused;
    };
    const Case cases[] = {{"http://config.example.com/TovoZudiz1Android/config.php", true},
                          {"ftp://127.0.0.1/TovoZudiz1Android/config.php", true},
                          {"file:///etc/passwd", true},
                          {"http://127.0.0.1.example.com/x", true},
                          {"http://user@evil.example/x", true},
                          {"http://127.0.0.1./x", true},
                          {"http://localhost:1/TovoZudiz1Android/config.php", false},
                          {"http://127.0.0.1:1/TovoZudiz1Android/config.php", false}};
    for (const Case& c : cases) {
        Fetch(c.url);
        EXPECT_EQ(Logged("Remote config address refused"), c.refused) << c.url;
        EXPECT_EQ(Logged("Error .. "), !c.refused) << c.url;
    }
    Fetch("http://player:hidden-password@config.example.com/x?key=hidden-key");
    EXPECT_FALSE(Logged("hidden"));
    EXPECT_TRUE(
        Logged("Remote config address refused (https, or http to this machine only): "
               "http://config.example.com/x"));
}

TEST_F(RemoteConfigTest, TheReplySwitchesALiveMenuAndLeavesAnEndedOneAlone) {
    ConfigServer server(replyFile);
    // Review is on and 9.0 is newer, so one reply should touch all four objects below.
    Reply(Join(With(kGood, 13, "true"), "\n") + "9.0\n");
    for (bool menuAlive : {true, false}) {
        SetUp();
        engine::Settings::Set("config-url", server.ConfigUrl());
        Make<LoadingScene>("Loader");
        auto* settings = Make<GameSettings>("Settings");
        settings->showDebugLogs = true;
        engine::Debug::SetLogEnabled(true);
        auto* more = engine::GameObject::Create("More");
        auto* rate = engine::GameObject::Create("Rate");
        auto* credits = engine::GameObject::Create("Credits");
        auto* update = engine::GameObject::Create("Update");
        more->SetActive(false);
        update->SetActive(false);
        settings->MoreGamesBtn = more;
        settings->RateUsBtn = rate;
        settings->CreditsBtn = credits;
        settings->UpdatePanel = update;
        // Only the settings object goes. The buttons are separate objects and remain to be
        // examined, and the step below carries out the removal before Show is made.
        if (!menuAlive) engine::Object::Destroy(&settings->gameObject());
        Step();
        Make<Show>("Show");
        StepSettled(0.1);
        ASSERT_TRUE(Logged("A newer version exists!"));
        EXPECT_EQ(more->activeSelf(), menuAlive);
        EXPECT_EQ(rate->activeSelf(), !menuAlive);
        // A reply in review hides the credits button of a running menu, unlike a menu that starts
        // in review, which leaves it as the scene has it.
        EXPECT_EQ(credits->activeSelf(), !menuAlive);
        EXPECT_EQ(update->activeSelf(), menuAlive);
    }
}

TEST_F(RemoteConfigTest, ASecondHolderDestroysItselfAndFetchesNothing) {
    ConfigServer server(replyFile);
    Reply(Join(kGood, "\n"));
    Fetch(server.ConfigUrl());
    Make<Show>("Show 2");
    StepSettled(1);
    // The one request is the first holder's; a second fetch would have made it two.
    EXPECT_EQ(server.ConfigRequests(), 1);
    EXPECT_EQ(engine::GameObject::Find("Show 2"), nullptr);
}

}  // namespace
}  // namespace game
