/*
 * Tests the pause menu inside the player's controller: sensitivity slider, pausing and resuming,
 * the home, quality and exit buttons, and the post-processing toggle. SetUp prepares the night
 * scene, and PlaceMenu adds the controller later, so a test can first store preferences or
 * override device values that the menu reads as it starts. Input is followed by Step before the
 * result is checked. Buttons in the panel are clicked only after the menu has been opened.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "Audio/AudioListener.h"
#include "ControllerFixture.h"
#include "Core/Application.h"
#include "Prefs/PlayerPrefs.h"
#include "Rendering/Volume.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Scripts/UI/IntensityValue.h"
#include "Scripts/UI/PostProcessingSettings.h"
#include "Scripts/UI/pauseManager.h"
#include "Services/Cursor.h"
#include "Services/QualitySettings.h"
#include "Services/SystemInfo.h"
#include "Time/Time.h"
#include "UI/Slider.h"
#include "UI/Text.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;

// The factor is 0.2 + value / 100 * 0.4, with the value first held to 0 to 100. So 30 gives 0.2 +
// 0.12 = 0.32, -5 counts as 0 and 250 counts as 100.
TEST(SensitivityMapping, MapsZeroToHundredOntoPointTwoToPointSix) {
    const std::pair<float, float> cases[] = {{-5.0f, 0.2f}, {0.0f, 0.2f},   {30.0f, 0.32f},
                                             {50.0f, 0.4f}, {100.0f, 0.6f}, {250.0f, 0.6f}};
    for (const auto& [value, factor] : cases) EXPECT_FLOAT_EQ(pauseManager::SensitivityFor(value), factor) << value;
}

// A night scene with the scene loader and the haptic service, before the controls come up.
class PauseMenuTest : public ControllerFixture {
protected:
    // The base comes first, since it sets up the scene these objects go into. The home button's
    // transition and the logged vibration depend on the two components added here.
    void SetUp() override {
        ControllerFixture::SetUp();
        GameObject::Create("Loader")->AddComponent<LoadingScene>();
        GameObject::Create("Haptics")->AddComponent<VibrationsManager>();
    }
    // Call this once the stored values and overrides are in place. The final step lets the menu
    // start, so its label, slider and factor can be read right after.
    void PlaceMenu() {
        controller = PlaceController();
        menu = &Part<pauseManager>(*controller, "PauseMenu");
        panel = &Part(*controller, "PauseMenu/Panel");
        Step();
    }
    std::string Label(std::string_view path) const { return Part<engine::Text>(*controller, path).text; }

    // All three stay null until PlaceMenu has run. They point into the scene's objects and own
    // nothing.
    GameObject* controller = nullptr;
    pauseManager* menu = nullptr;
    GameObject* panel = nullptr;
};

// A stored value, or none, and the slider position, label and look factor expected from it at the
// start.
struct StoredSensitivity {
    const char* name;
    std::optional<float> stored;
    float slider;
    const char* label;
    float factor;
};
void PrintTo(const StoredSensitivity& c, std::ostream* os) { *os << c.name; }

class SensitivityStartTest : public PauseMenuTest, public ::testing::WithParamInterface<StoredSensitivity> {};

TEST_P(SensitivityStartTest, TheMenuStartsFromTheStoredValueClampedToTheSlider) {
    const StoredSensitivity& c = GetParam();
    if (c.stored) engine::PlayerPrefs::SetFloat("K_MouseSens", *c.stored);
    PlaceMenu();
    EXPECT_FLOAT_EQ(menu->_Slider->value(), c.slider);
    EXPECT_EQ(Label("PauseMenu/Panel/SensitivityValue"), c.label);
    // Compared with a small tolerance because the factor is computed in floating point.
    EXPECT_NEAR(IntensityValue::MouseSens, c.factor, 1e-5f);
    EXPECT_FALSE(panel->activeSelf());
}

// With nothing stored the slider starts at 30. For 64.5 the slider keeps the fraction, the label
// rounds up to "65", and the factor is 0.2 + 0.645 * 0.4 = 0.458.
INSTANTIATE_TEST_SUITE_P(Stored, SensitivityStartTest,
                         ::testing::Values(StoredSensitivity{"Nothing", std::nullopt, 30.0f, "30", 0.32f},
                                           StoredSensitivity{"AboveTheRange", 250.0f, 100.0f, "100", 0.6f},
                                           StoredSensitivity{"BelowTheRange", -40.0f, 0.0f, "0", 0.2f},
                                           StoredSensitivity{"AHalf", 64.5f, 64.5f, "65", 0.458f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseMenuTest, EachSliderMovementSetsTheFactorAndStoresAtOnce) {
    PlaceMenu();
    // Setting the value also informs the menu, as dragging the slider would: 75 gives 0.2 + 0.3 =
    // 0.5.
    menu->_Slider->SetValue(75.0f);
    EXPECT_FLOAT_EQ(IntensityValue::MouseSens, 0.5f);
    EXPECT_EQ(Label("PauseMenu/Panel/SensitivityValue"), "75");
    // Reading the store back from disk shows that the menu saved by itself; the test never calls
    // Save.
    engine::PlayerPrefs::Load();
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("K_MouseSens"), 75.0f);
}

// The input state hands pause presses over after the frame's updates, which still run while
// time stands still, so the second press resumes.
TEST_F(PauseMenuTest, APausePressTogglesTheMenuAlsoWhileTimeStandsStill) {
    PlaceMenu();
    Press(KeyCode::Escape);
    Step();
    EXPECT_TRUE(menu->isPause);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(engine::Cursor::visible);
    EXPECT_TRUE(Logged("Vibration: Selection"));

    // This frame runs with the time scale at 0, before the second press.
    Step();
    Press(KeyCode::Escape);
    Step();
    EXPECT_FALSE(menu->isPause);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());

    // The on-screen button opens the same menu as Escape, and the panel's Resume button closes it.
    Click(*controller, "Controls/PauseButton");
    Step();
    EXPECT_TRUE(menu->isPause);
    Click(*controller, "PauseMenu/Panel/ResumeButton");
    Step();
    EXPECT_FALSE(menu->isPause);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, HomeRestoresTimeAndAudioAndLoadsTheMainMenuWithTheTransition) {
    PlaceMenu();
    Press(KeyCode::Escape);
    Step(2);
    Click(*controller, "PauseMenu/Panel/HomeButton");
    Step();
    EXPECT_FALSE(menu->isPause);
    // Time scale and audio pause are global and would outlast the scene, leaving the main menu
    // frozen and silent if they were not reset.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_TRUE(Logged("Loading Scene !"));
    // The controller belongs to the scene being left, so from here on only the scene's name is
    // checked.
    StepSeconds(0.5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(PauseMenuTest, QualityAndExitButtons) {
    PlaceMenu();
    Press(KeyCode::Escape);
    Step(2);
    Click(*controller, "PauseMenu/Panel/LowQualityButton");
    Step();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    // The number of the high level is left open. What counts is that Low leads back to level 0
    // after it.
    Click(*controller, "PauseMenu/Panel/HighQualityButton");
    Step();
    Click(*controller, "PauseMenu/Panel/LowQualityButton");
    Step();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    // Checked just before Exit, so that the quit request can only come from that button.
    EXPECT_FALSE(engine::Application::quitRequested());
    Click(*controller, "PauseMenu/Panel/ExitButton");
    Step();
    EXPECT_TRUE(engine::Application::quitRequested());
}

// An empty storedAtStart means that the menu must not write the key when it starts. The stored
// values are 0 for off and 1 for on.
struct SwitchCase {
    const char* name;
    int memoryMegabytes;
    std::optional<int> storedAtStart;
    const char* labelAtStart;
    int storedAfterClick;
    const char* labelAfterClick;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class PostProcessingSwitchTest : public PauseMenuTest, public ::testing::WithParamInterface<SwitchCase> {};

// Only a weak device stores its default at the menu's start; the toggle stores, saves and
// applies every change at once.
TEST_P(PostProcessingSwitchTest, TheToggleShowsStoresAndAppliesTheSwitch) {
    const SwitchCase& c = GetParam();
    engine::SystemInfo::Override(engine::SystemValue::SystemMemorySize, c.memoryMegabytes);
    // Graphics memory and core count are set high enough not to matter, so the system memory alone
    // decides between strong and weak.
    engine::SystemInfo::Override(engine::SystemValue::GraphicsMemorySize, 4096);
    engine::SystemInfo::Override(engine::SystemValue::ProcessorCount, 8);
    auto* volume = GameObject::Create("Volume")->AddComponent<engine::Volume>();
    PlaceMenu();
    const char* key = PostProcessingSettings::SaveboxKey;
    EXPECT_EQ(Label("PauseMenu/Panel/PostProcessingToggle/ON-OFF"), c.labelAtStart);
    EXPECT_EQ(engine::PlayerPrefs::HasKey(key), c.storedAtStart.has_value());
    // The fallback of -1 is neither 0 nor 1, so a missing key cannot pass for a stored value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), c.storedAtStart.value_or(-1));

    Press(KeyCode::Escape);
    Step(2);
    Click(*controller, "PauseMenu/Panel/PostProcessingToggle");
    Step();
    // From disk, which proves that the click also saved.
    engine::PlayerPrefs::Load();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), c.storedAfterClick);
    EXPECT_EQ(Label("PauseMenu/Panel/PostProcessingToggle/ON-OFF"), c.labelAfterClick);
    EXPECT_EQ(volume->enabled(), c.storedAfterClick == 1);
    EXPECT_EQ(IntensityValue::PostProcessing, c.storedAfterClick == 1);
}

// The strong device starts on with nothing stored, and the click writes 0. The weak one, with 3072
// MB, writes 0 at the start, and the click turns that into 1.
INSTANTIATE_TEST_SUITE_P(Devices, PostProcessingSwitchTest,
                         ::testing::Values(SwitchCase{"Strong", 8192, std::nullopt, "ON", 0, "OFF"},
                                           SwitchCase{"Weak", 3072, 0, "OFF", 1, "ON"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
