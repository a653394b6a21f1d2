/*
 * Checks which links Application agrees to open, how build settings are read at boot, and which
 * behaviours hear about a pause. Settings tests write a settings.json into a temporary assets
 * folder and boot again, since the values are taken from the folder given to the boot. The pause
 * test calls NotifyPause directly and reads a journal shared by all its listeners, with no frame
 * run in between.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "EngineTest.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

class ApplicationTest : public EngineTest {
protected:
    // Boots with an assets folder whose settings.json holds `settings`.
    void BootWithSettings(const std::string& settings) {
        const std::string assets = TempDir("assets");
        std::ofstream(assets + "/settings.json") << settings;
        BootWith(assets, TempDir("data"));
    }
};

TEST_F(ApplicationTest, OnlyWebLinksOpen) {
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://store.example.com/details?id=com.nightshiftgames.hotelnights", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Page", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com/file", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"http:/example.com", false},
        {"xhttps://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
    };
    Strings expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Without this, the message of an earlier refused link would still be found by Logged for
        // the next case.
        Debug::ClearCapture();
        Application::OpenURL(c.url);
        // The list grows over the cases. It holds three links after the first three cases and must
        // stay at three through all the refusals.
        if (c.opens) expected.push_back(c.url);
        EXPECT_EQ(Application::openedURLs(), expected);
        EXPECT_EQ(Logged("only http and https links open"), !c.opens);
    }
}

TEST_F(ApplicationTest, BuildSettingsComeFromTheSettingsFileWithDefaultsForWhatIsMissing) {
    BootWithSettings(R"({
        // comments are allowed, as in scene files
        "identifier": "com.nightshiftgames.hotelnights", "productName": "Hotel Nights", "version": "1.0.2"})");
    EXPECT_EQ(Application::identifier(), "com.nightshiftgames.hotelnights");
    EXPECT_EQ(Application::productName(), "Hotel Nights");
    EXPECT_EQ(Application::version(), "1.0.2");

    // Each key falls back by itself: a number and an empty text count as no usable value, and the
    // absent version gives "1.0" rather than the 1.0.2 of the boot before.
    BootWithSettings(R"({"identifier": 7, "productName": ""})");
    EXPECT_EQ(Application::identifier(), "com.unknown.application");
    EXPECT_EQ(Application::productName(), "Application");
    EXPECT_EQ(Application::version(), "1.0");
    EXPECT_TRUE(Logged("no text for \"identifier\""));

    // The first text is cut off and the second is valid JSON but an array. Both leave the settings
    // empty, and the boot still succeeds.
    for (const char* broken : {"{ \"identifier\": ", "[\"com.a.b\"]"}) {
        SCOPED_TRACE(broken);
        BootWithSettings(broken);
        EXPECT_EQ(Application::identifier(), "com.unknown.application");
        EXPECT_TRUE(Application::buildSettings().empty());
        EXPECT_TRUE(Logged("is not a JSON object"));
    }
}

class PauseListener : public Behaviour {
public:
    static Strings& Journal() {
        // Shared by every listener and kept for the life of the process, so a test must clear it
        // before use.
        static Strings journal;
        return journal;
    }
    bool throws = false;
    void OnApplicationPause(bool paused) override {
        if (throws) throw std::runtime_error("listener failed");
        Journal().push_back(gameObject().name + (paused ? ".paused" : ".resumed"));
    }
};

TEST_F(ApplicationTest, PauseReachesEnabledBehavioursOnActiveObjectsOnly) {
    PauseListener::Journal().clear();
    // Its exception must be caught and logged for each listener separately, or Active could miss
    // its calls.
    GameObject::Create("Thrower")->AddComponent<PauseListener>()->throws = true;
    GameObject::Create("Active")->AddComponent<PauseListener>();
    GameObject::Create("Disabled")->AddComponent<PauseListener>()->SetEnabled(false);
    GameObject* parent = GameObject::Create("Parent");
    GameObject::Create("Hidden", &parent->transform())->AddComponent<PauseListener>();
    // Hidden's own active flag is left alone. It is skipped because its parent is inactive.
    parent->SetActive(false);

    Application::NotifyPause(true);
    Application::NotifyPause(false);

    EXPECT_EQ(PauseListener::Journal(), (Strings{"Active.paused", "Active.resumed"}));
    EXPECT_TRUE(Logged("OnApplicationPause"));
}

}  // namespace
}  // namespace engine::testing
