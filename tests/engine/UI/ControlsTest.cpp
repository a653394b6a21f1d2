/*
 * Drives sliders, toggles and buttons through their setters and through queued pointer events,
 * then compares the control's state, or what its listeners recorded, with the expected result.
 * Controls sit in the middle of a canvas held by the fixture, so a tap at the centre of the screen
 * lands on them. A tap only queues input: the control reacts during the next Step, which has to
 * come before the result is read.
 */
#include <gtest/gtest.h>

#include "UI/Button.h"
#include "UI/Slider.h"
#include "UI/Toggle.h"
#include "UITest.h"

namespace engine::testing {
namespace {

class ControlsTest : public UITest {
protected:
    // Creates the canvas on first use and reuses it afterwards, so controls made in one test share
    // a canvas and overlap when they keep the same centre position.
    template <class T>
    T& MakeControl(const std::string& name = "Control", Vector2 size = {200, 100}) {
        if (!canvas) canvas = &MakeCanvas();
        return *MakeBox(name, canvas->transform(), {0, 0}, size).AddComponent<T>();
    }

    Canvas* canvas = nullptr;
};

// The name becomes the suffix of the generated test's name, so it must be unique within the suite
// and free of spaces and punctuation.
struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    float set, expected;
};

class SliderValueTest : public ControlsTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValueTest, TheValueIsClampedToTheRangeAndRoundedForWholeNumbers) {
    const SliderCase& c = GetParam();
    auto& slider = MakeControl<Slider>();
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    // Halves go to the even neighbour, so 30.5 gives 30 while 30.6 gives 31. A NaN compares false
    // with both limits, which is why it has its own case: it must end as the minimum, 5, and not
    // stay in the slider.
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValueTest,
                         ::testing::Values(SliderCase{"Inside", 0, 100, false, 42.5f, 42.5f},
                                           SliderCase{"AboveTheRange", 0, 100, false, 250, 100},
                                           SliderCase{"BelowTheRange", 10, 20, false, -3, 10},
                                           SliderCase{"WholeRoundsUp", 0, 100, true, 30.6f, 31},
                                           SliderCase{"WholeHalvesToEven", 0, 100, true, 30.5f, 30},
                                           SliderCase{"WholeAndClamped", 0, 100, true, 100.4f, 100},
                                           SliderCase{"NotANumberTakesTheMinimum", 5, 9, false, std::nanf(""), 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, SliderNotifiesRealChangesOnlyAndNotWhenToldNotTo) {
    auto& slider = MakeControl<Slider>();
    slider.SetMaxValue(100);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // 250 is clamped to 100 in silence, so the SetValue(100) that follows changes nothing and is
    // not heard either.
    slider.SetValueWithoutNotify(250);
    EXPECT_FLOAT_EQ(slider.value(), 100);
    slider.SetValue(100);
    slider.SetValue(40);
    // Lowering the maximum pulls the value from 40 down to 30, and that counts as a real change.
    // Turning on whole numbers then leaves 30 as it is, so the list ends there.
    slider.SetMaxValue(30);
    slider.SetWholeNumbers(true);
    EXPECT_EQ(heard, (std::vector<float>{40, 30}));
}

TEST_F(ControlsTest, PressingAndDraggingAlongTheSliderSetsTheValueFromTheLeftEdge) {
    auto& slider = MakeControl<Slider>("Slider", {400, 40});
    slider.SetMaxValue(100);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The slider is 400 wide and centred, so its left edge is 200 before the centre. A press 100
    // along gives 100 / 400 of the range, 25, and 300 along gives 75. The last move is past the
    // right end and far above the control, yet the drag still belongs to the slider and clamps to
    // 100.
    const float left = kCentre.x - 200;
    EventSystem::QueuePointerDown(0, {left + 100, kCentre.y});
    EventSystem::QueuePointerMove(0, {left + 300, kCentre.y + 10});
    EventSystem::QueuePointerMove(0, {left + 900, kCentre.y + 500});
    EventSystem::QueuePointerUp(0, {left + 900, kCentre.y + 500});
    Step();
    EXPECT_EQ(heard, (std::vector<float>{25, 75, 100}));

    slider.interactable = false;
    Tap({left + 100, kCentre.y});
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 100);
}

TEST_F(ControlsTest, ToggleFlipsOnAClickAndSettingWithoutNotifyStaysQuiet) {
    auto& toggle = MakeControl<Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    // The toggle starts off, so neither call changes it and neither may be heard.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    Tap(kCentre);
    Step();
    EXPECT_TRUE(toggle.isOn());
    toggle.interactable = false;
    Tap(kCentre);
    Step();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(ControlsTest, ButtonListenersAddedInCodeCanBeRemovedOneByOneOrAllAtOnce) {
    auto& button = MakeControl<Button>();
    std::vector<std::string> heard;
    // Only the first token is kept, as it is what RemoveListener needs to pick out one listener;
    // the other goes with RemoveAllListeners.
    const ListenerToken first = button.onClick.AddListener([&] { heard.push_back("first"); });
    button.onClick.AddListener([&] { heard.push_back("second"); });

    Tap(kCentre);
    Step();
    button.onClick.RemoveListener(first);
    Tap(kCentre);
    Step();
    button.onClick.RemoveAllListeners();
    Tap(kCentre);
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(ControlsTest, AButtonClicksOnlyForThePrimaryButtonWhileInteractableAndEnabled) {
    auto& button = MakeControl<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    Tap(kCentre, -2);
    button.interactable = false;
    Tap(kCentre);
    Step();
    EXPECT_EQ(clicks, 0);

    button.interactable = true;
    // Interactable is switched back on first, so here being disabled is the one thing that can
    // stop the click.
    button.SetEnabled(false);
    Tap(kCentre);
    Step();
    EXPECT_EQ(clicks, 0);
    button.SetEnabled(true);
    Tap(kCentre, -1);
    Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
