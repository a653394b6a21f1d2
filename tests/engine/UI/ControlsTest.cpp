/*
 * Builds single controls on a canvas and works them both through their setters and through
 * simulated pointer input. Pointer events are queued and take effect in the following Step(),
 * whereas setters act at once. Listeners collect what they hear in a local list, so the tests can
 * check which changes are announced as well as the final state.
 */
#include <gtest/gtest.h>

#include "Services/QualitySettings.h"
#include "UI/Button.h"
#include "UI/QualityLevelMark.h"
#include "UI/Slider.h"
#include "UI/Toggle.h"
#include "UITest.h"

namespace engine::testing {
namespace {

class ControlsTest : public UITest {
protected:
    // The first call creates the canvas and later calls reuse it. The box sits at offset {0, 0}
    // from the centre, which is why a tap at kCentre reaches the control.
    template <class T>
    T& MakeControl(const std::string& name = "Control", Vector2 size = {200, 100}) {
        if (!canvas) canvas = &MakeCanvas();
        return *MakeBox(name, canvas->transform(), {0, 0}, size).AddComponent<T>();
    }

    Canvas* canvas = nullptr;
};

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
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

// Rounding takes halves to the even neighbour, so 30.5 becomes 30 while 30.6 becomes 31. NaN
// compares false with every number, so it needs an outcome of its own: the minimum, here 5.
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

    // The silent setter still clamps, so 250 is stored as 100, and the SetValue(100) below is then
    // no change.
    slider.SetValueWithoutNotify(250);
    EXPECT_FLOAT_EQ(slider.value(), 100);
    slider.SetValue(100);
    slider.SetValue(40);
    slider.SetMaxValue(30);
    slider.SetWholeNumbers(true);
    // 40 comes from SetValue, and 30 from lowering the maximum below the current value. Switching
    // to whole numbers leaves 30 as it is and so stays silent.
    EXPECT_EQ(heard, (std::vector<float>{40, 30}));
}

TEST_F(ControlsTest, PressingAndDraggingAlongTheSliderSetsTheValueFromTheLeftEdge) {
    auto& slider = MakeControl<Slider>("Slider", {400, 40});
    slider.SetMaxValue(100);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The track is 400 wide around the centre. A press 100 from its left edge is a quarter of the
    // way, or 25 of 100, and a move to 300 gives 75.
    const float left = kCentre.x - 200;
    EventSystem::QueuePointerDown(0, {left + 100, kCentre.y});
    EventSystem::QueuePointerMove(0, {left + 300, kCentre.y + 10});
    // Far outside the slider in both directions: a drag that began on it keeps control and the
    // value stops at 100. The release at the same place announces nothing more.
    EventSystem::QueuePointerMove(0, {left + 900, kCentre.y + 500});
    EventSystem::QueuePointerUp(0, {left + 900, kCentre.y + 500});
    Step();
    EXPECT_EQ(heard, (std::vector<float>{25, 75, 100}));

    slider.interactable = false;
    // This tap would set 25 if the slider still took input.
    Tap({left + 100, kCentre.y});
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 100);
}

// The fill spans from the track's left edge to the value's place and the handle sits there,
// whether the value came from code, from the pointer or from a new range.
TEST_F(ControlsTest, TheSlidersFillAndHandleShowItsValueHoweverItWasSet) {
    auto& slider = MakeControl<Slider>("Slider", {400, 40});
    slider.SetMaxValue(100);
    auto* fill = MakeBox("Fill", slider.transform()).GetComponent<RectTransform>();
    // Both anchors lie on the left edge and the size is zero, so the fill starts without width and
    // any width seen later was given by the slider.
    fill->SetAnchorMin({0.0f, 0.0f});
    fill->SetAnchorMax({0.0f, 1.0f});
    fill->SetSizeDelta({0.0f, 0.0f});
    auto* handle = MakeBox("Handle", slider.transform(), {0, 0}, {20, 60}).GetComponent<RectTransform>();
    slider.fillRect = Ref<RectTransform>(fill);
    slider.handleRect = Ref<RectTransform>(handle);
    const float left = kCentre.x - 200;
    // share is the value's part of the range, from 0 to 1. The handle is 20 wide, so adding 10 to
    // its left edge gives the centre, which must sit where the fill ends. Its height of 60 must
    // not change.
    auto shows = [&](float share) {
        EXPECT_FLOAT_EQ(fill->screenRect().x, left);
        EXPECT_NEAR(fill->screenRect().width, 400 * share, 0.01f);
        EXPECT_NEAR(handle->screenRect().x + 10, left + 400 * share, 0.01f);
        EXPECT_FLOAT_EQ(handle->screenRect().height, 60);
    };
    slider.SetValue(25);
    shows(0.25f);
    slider.SetValueWithoutNotify(80);
    shows(0.8f);
    // The value 80 is cut to the new maximum of 40, which puts the handle at the right end.
    slider.SetMaxValue(40);
    shows(1.0f);
    EventSystem::QueuePointerDown(0, {left + 100, kCentre.y});
    EventSystem::QueuePointerUp(0, {left + 100, kCentre.y});
    Step();
    shows(0.25f);
}

TEST_F(ControlsTest, AToggleDrawsItsGraphicOnlyWhileOn) {
    auto& toggle = MakeControl<Toggle>();
    auto* mark = MakeBox("Mark", toggle.transform(), {0, 0}, {40, 40}).GetComponent<Image>();
    // The mark covers the centre of the toggle; taking it out of the hit test lets the tap meet
    // the toggle itself.
    mark->raycastTarget = false;
    toggle.graphic = Ref<Graphic>(mark);
    // Setting without notifying silences listeners only; the graphic must still follow the state.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark->enabled());
    Tap(kCentre);
    Step();
    EXPECT_TRUE(mark->enabled());
    toggle.SetIsOn(false);
    EXPECT_FALSE(mark->enabled());
}

// Quality buttons light the level in use, whoever set it and whenever the mark came to be.
TEST_F(ControlsTest, AQualityMarkIsDrawnWhileItsLevelIsInUse) {
    auto mark = [&](int level) {
        auto* m = MakeBox("Level" + std::to_string(level), MakeCanvas().transform()).AddComponent<QualityLevelMark>();
        m->level = level;
        m->graphic = Ref<Graphic>(m->GetComponent<Image>());
        // level and graphic are assigned after AddComponent, so the mark is switched off and on
        // again to start with both in place.
        m->SetEnabled(false);
        m->SetEnabled(true);
        return m->GetComponent<Image>();
    };
    QualitySettings::SetQualityLevel(1);
    // Made after the level was set, so the marks have to read the current level and can't wait for
    // a change.
    Image* low = mark(0);
    Image* high = mark(1);
    EXPECT_FALSE(low->enabled());
    EXPECT_TRUE(high->enabled());
    QualitySettings::SetQualityLevel(0);
    EXPECT_TRUE(low->enabled());
    EXPECT_FALSE(high->enabled());
    // The image of this mark is already dark at level 0. Returning to level 1 would light it if
    // the mark were still listening.
    high->GetComponent<QualityLevelMark>()->SetEnabled(false);
    QualitySettings::SetQualityLevel(1);
    EXPECT_FALSE(high->enabled()) << "a switched-off mark no longer follows";
    EXPECT_FALSE(low->enabled());
}

TEST_F(ControlsTest, ToggleFlipsOnAClickAndSettingWithoutNotifyStaysQuiet) {
    auto& toggle = MakeControl<Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    // Fixes the starting state without a notification. SetIsOn(false) is then no change, which
    // leaves the first click as the only thing heard.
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
    // The token is what RemoveListener needs later. The second listener's token isn't kept, so
    // only RemoveAllListeners can take that one away.
    const ListenerToken first = button.onClick.AddListener([&] { heard.emplace_back("first"); });
    button.onClick.AddListener([&] { heard.emplace_back("second"); });

    Tap(kCentre);
    Step();
    button.onClick.RemoveListener(first);
    Tap(kCentre);
    Step();
    button.onClick.RemoveAllListeners();
    Tap(kCentre);
    Step();
    // The first tap reaches both listeners in the order they were added, the second tap only the
    // remaining one, and the third none.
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
    // interactable is true again here, so the missing click is due to the disabled component
    // alone.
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
