/*
 * Checks how keys, on-screen buttons, look pad and mouse merge into one input state that scripts
 * read once a frame. A probe behaviour records that state in each of its updates, and the tests
 * compare the recorded frames with exact sequences, so a value that arrives late or lasts too long
 * fails. The other tests cover what happens when the controls are enabled, shown, hidden or lost
 * with their scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "../UI/ControllerFixture.h"
#include "Prefs/PlayerPrefs.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "UI/EventSystem.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;
using Input = UICanvasControllerInput;

// What every Update of a frame reads from the input state.
class InputProbe : public engine::Behaviour {
public:
    // One entry per frame in frame order; after Clear, index 0 is the next frame to run.
    std::vector<bool> e, space, sprint;
    std::vector<Vector2> look;
    void Update() override {
        e.push_back(Input::KeyE());
        space.push_back(Input::KeySpace());
        sprint.push_back(Input::SprintState());
        look.push_back(Input::LookDirection());
    }
    void Clear() {
        e.clear();
        space.clear();
        sprint.clear();
        look.clear();
    }
};

class UICanvasControllerInputTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        controller = PlaceController();
        probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
        // This frame lets the controls and the probe start; its readings are then thrown away so
        // that tests count from an empty record.
        Step();
        probe->Clear();
    }
    // The result is dereferenced, so the path must name a part that has a screen centre.
    Vector2 CentreOf(std::string_view path) const { return *engine::UI::ScreenCentreOf(Part(*controller, path)); }

    GameObject* controller = nullptr;
    InputProbe* probe = nullptr;
};

struct PulseCase {
    const char* name;
    std::function<void(GameObject&)> press;
    // True expects the pulse on E, false on Space; the other key must stay silent in both cases.
    bool interact;
};
void PrintTo(const PulseCase& c, std::ostream* os) { *os << c.name; }

class InputPulseTest : public UICanvasControllerInputTest, public ::testing::WithParamInterface<PulseCase> {
public:
    // The case lambdas below are not members of the fixture, so these public statics lend them its
    // helpers.
    static void PressKey(KeyCode key) { Press(key); }
    static void Tap(GameObject& controller, std::string_view path) { Click(controller, path); }
    static void ShowNextLine(GameObject& controller) {
        Part(controller, "NextLine/NextLineButton").SetActive(true);
        // Gives the button a frame on screen before anything clicks it.
        Step();
    }
};

// A press lasts exactly the frame it arrived in, whoever reads it and whatever raised it.
TEST_P(InputPulseTest, APressIsAOneFramePulse) {
    const PulseCase& c = GetParam();
    c.press(*controller);
    // Drops frames that ran while the press was prepared, such as the one in ShowNextLine.
    probe->Clear();
    Step(3);
    const std::vector<bool> pulse{true, false, false}, none{false, false, false};
    EXPECT_EQ(probe->e, c.interact ? pulse : none);
    EXPECT_EQ(probe->space, c.interact ? none : pulse);
}

// In the case with key and button together, both raise E in the same frame and must still give one
// pulse of one frame.
INSTANTIATE_TEST_SUITE_P(
    Sources, InputPulseTest,
    ::testing::Values(PulseCase{"KeyE", [](GameObject&) { InputPulseTest::PressKey(KeyCode::E); }, true},
                      PulseCase{"InteractButton",
                                [](GameObject& c) { InputPulseTest::Tap(c, "Controls/InteractButton"); }, true},
                      PulseCase{"KeyAndButtonInOneFrame",
                                [](GameObject& c) {
                                    InputPulseTest::PressKey(KeyCode::E);
                                    InputPulseTest::Tap(c, "Controls/InteractButton");
                                },
                                true},
                      PulseCase{"SpaceKey", [](GameObject&) { InputPulseTest::PressKey(KeyCode::Space); }, false},
                      PulseCase{"NextLineButton",
                                [](GameObject& c) {
                                    InputPulseTest::ShowNextLine(c);
                                    InputPulseTest::Tap(c, "NextLine/NextLineButton");
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// The free pointer's own movement of a drag on the look pad must not count a second time; mouse
// look adds to the pad.
TEST_F(UICanvasControllerInputTest, TheLookDeltaHoldsForTheFrameOfItsDragOnly) {
    const Vector2 pad = CentreOf("Controls/LookPad");
    engine::EventSystem::QueuePointerDown(0, pad);
    Step();
    engine::EventSystem::QueuePointerMove(0, pad + Vector2(10.0f, 0.0f));
    // The same ten pixels reported as plain mouse movement: the frame must read 10, not 20.
    engine::Input::QueueMouseDelta({10.0f, 0.0f});
    Step();
    engine::EventSystem::QueuePointerMove(0, pad + Vector2(15.0f, 0.0f));
    // The pad moved from 10 to 15, which is 5, and the mouse look adds (3, -2), giving (8, -2).
    // The following Step has no input and reads zero.
    engine::Input::QueueLookDelta({3.0f, -2.0f});
    Step();
    Step();
    EXPECT_EQ(probe->look, (std::vector<Vector2>{{0, 0}, {10, 0}, {8, -2}, {0, 0}}));
}

TEST_F(UICanvasControllerInputTest, SprintHoldsWhileTheKeyOrTheButtonIsDown) {
    // A queued key stays down until its release is queued, so three frames read true and the frame
    // of the release already reads false.
    engine::Input::QueueKey(KeyCode::LeftShift, true);
    Step(3);
    engine::Input::QueueKey(KeyCode::LeftShift, false);
    Step();
    EXPECT_EQ(probe->sprint, (std::vector<bool>{true, true, true, false}));

    probe->Clear();
    const Vector2 button = CentreOf("Controls/SprintButton");
    engine::EventSystem::QueuePointerDown(0, button);
    Step(3);
    engine::EventSystem::QueuePointerUp(0, button);
    Step();
    EXPECT_EQ(probe->sprint, (std::vector<bool>{true, true, true, false}));
}

TEST_F(UICanvasControllerInputTest, EnablingTheControlsStoresTheActiveSceneAtOnce) {
    // Loading before each read takes the value from the stored preferences.
    engine::PlayerPrefs::Load();
    EXPECT_EQ(engine::PlayerPrefs::GetString("lastScenePlayer"), "FirstNight");

    engine::SceneManager::LoadScene("SecondNight");
    // The new scene needs controls of its own, and enabling them is what writes its name.
    PlaceController();
    engine::PlayerPrefs::Load();
    EXPECT_EQ(engine::PlayerPrefs::GetString("lastScenePlayer"), "SecondNight");
}

TEST_F(UICanvasControllerInputTest, TryShowSwitchesTheLiveControlsAndIgnoresAGoneScene) {
    GameObject& controls = Part(*controller, "Controls");
    Input::TryShow(false);
    EXPECT_FALSE(controls.activeSelf());
    Input::TryShow(true);
    EXPECT_TRUE(controls.activeSelf());

    // The load takes the old controls with it, so the reference above must not be used again; the
    // static call has to cope with having nothing to switch.
    engine::SceneManager::LoadScene("SecondNight");
    EXPECT_NO_THROW(Input::TryShow(false));
}

}  // namespace
}  // namespace game
