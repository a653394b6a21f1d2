/*
 * Feeds queued pointer events to the on-screen joystick and look pad and compares everything their
 * output events send with an expected list. Both gesture suites are table-driven, with finger
 * positions given relative to one landing point, and a whole gesture is queued before a single
 * Step delivers it. A listener collects the output in order, so extra, missing or swapped values
 * all fail. The last test uses the full set of controls to check which button hides them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../UI/ControllerFixture.h"
#include "Scripts/Player/UIVirtualJoystick.h"
#include "Scripts/Player/UIVirtualTouchZone.h"
#include "UI/Canvas.h"
#include "UI/EventSystem.h"
#include "UI/Image.h"

namespace game {
namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::Vector2;

// A size mismatch ends this helper before the loop could index past the shorter list, but the
// calling test carries on.
void ExpectNear(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << "value " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << "value " << i;
    }
}

// Expected values depend on offsets from here and not on the point itself, as long as it lies on
// the full-screen area.
constexpr Vector2 kLanding{300.0f, 500.0f};

// A full-screen joystick area on a canvas at scale 1, so that canvas units are screen pixels.
class JoystickTest : public engine::testing::EngineTest {
protected:
    // Builds the joystick from scene data, so the radius travels through the same field loading as
    // in a scene. An empty radius leaves the field out and keeps the component's own default.
    UIVirtualJoystick& Make(std::optional<float> radius) {
        const std::string radiusField = radius ? ", \"_analogRadius\": " + std::to_string(*radius) : "";
        const std::string text = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Area", "components": [
               {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               {"type": "Image", "color": [1, 1, 1, 0]},
               {"type": "UIVirtualJoystick",
                "analogBackground": {"ref": "Canvas/Area/Base", "type": "RectTransform"},
                "analogCenter": {"ref": "Canvas/Area/Base/Knob", "type": "RectTransform"})" +
                                 radiusField + R"(}],
             "children": [{"name": "Base", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}],
                           "children": [{"name": "Knob", "components": [{"type": "RectTransform"}]}]}]}]})";
        auto original = std::make_shared<engine::Template>();
        original->document = engine::SceneFile::Parse(text, "joystick.json");
        GameObject* canvas = engine::Instantiate(original);
        joystick = canvas->transform().Find("Area")->gameObject().GetComponent<UIVirtualJoystick>();
        // Paths given to Find start below the canvas, while the references in the data above start
        // at the root and include its name.
        base = &canvas->transform().Find("Area/Base")->gameObject();
        knob = &canvas->transform().Find("Area/Base/Knob")->gameObject();
        // Output is recorded from here on; anything sent while the template was being instantiated
        // is not in the list.
        joystick->joystickOutputEvent.AddListener([this](Vector2 v) { sent.push_back(v); });
        return *joystick;
    }
    Vector2 KnobOffset() const { return Vector2(knob->transform().localPosition()); }

    UIVirtualJoystick* joystick = nullptr;
    GameObject* base = nullptr;
    GameObject* knob = nullptr;
    std::vector<Vector2> sent;
};

struct JoystickCase {
    const char* name;
    std::optional<float> radius;
    // The finger's offset from the landing point in pixels; zero means that no move event is
    // queued at all.
    Vector2 move;
    bool release;
    std::vector<Vector2> sent;
    // Where the knob should rest at the end, in canvas units from its base.
    Vector2 knob;
};
// GoogleTest finds this by argument type and shows the case's name in failures instead of raw
// bytes.
void PrintTo(const JoystickCase& c, std::ostream* os) { *os << c.name; }

class JoystickGestureTest : public JoystickTest, public ::testing::WithParamInterface<JoystickCase> {};

TEST_P(JoystickGestureTest, SendsTheKnobOffsetOverTheRadius) {
    const JoystickCase& c = GetParam();
    Make(c.radius);
    Step();
    EXPECT_FALSE(base->activeSelf());
    // Drops whatever the start sent, so the list holds the gesture alone.
    sent.clear();

    EventSystem::QueuePointerDown(0, kLanding);
    if (c.move != Vector2(0.0f)) EventSystem::QueuePointerMove(0, kLanding + c.move);
    if (c.release) EventSystem::QueuePointerUp(0, kLanding + c.move);
    Step();

    ExpectNear(sent, c.sent);
    EXPECT_NEAR(KnobOffset().x, c.knob.x, 1e-3f);
    EXPECT_NEAR(KnobOffset().y, c.knob.y, 1e-3f);
    EXPECT_EQ(base->activeSelf(), !c.release);
    EXPECT_EQ(knob->activeSelf(), !c.release);
    // The press alone already sends a value, so there is a last one to compare with.
    EXPECT_EQ(joystick->velocityDirection, sent.back());
}

// Output is the knob's offset divided by the radius, with the knob held at the rim. A move of 300
// at radius 150 stops at 150 and sends 1; a move of -90 sends -0.6, then the release sends 0 and
// brings the knob home. With radius 0 a move of 75 sends 0.5, which shows that the default is 150.
INSTANTIATE_TEST_SUITE_P(
    Gestures, JoystickGestureTest,
    ::testing::Values(JoystickCase{"TouchAndRelease", 150.0f, {0, 0}, true, {{0, 0}, {0, 0}}, {0, 0}},
                      JoystickCase{"BeyondTheRim", 150.0f, {300, 0}, false, {{0, 0}, {1, 0}}, {150, 0}},
                      JoystickCase{"InsideTheRim", 150.0f, {0, 75}, false, {{0, 0}, {0, 0.5f}}, {0, 75}},
                      JoystickCase{"RadiusFromTheData", 80.0f, {0, 40}, false, {{0, 0}, {0, 0.5f}}, {0, 40}},
                      JoystickCase{"RadiusZeroBecomesTheDefault", 0.0f, {0, 75}, false, {{0, 0}, {0, 0.5f}}, {0, 75}},
                      JoystickCase{"ReleaseAfterADrag", 150.0f, {-90, 0}, true, {{0, 0}, {-0.6f, 0}, {0, 0}}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, EndOfDragHidesSilentlyAndReenablingHidesWithAZero) {
    Make(150.0f);
    Step();
    EventSystem::QueuePointerDown(0, kLanding);
    EventSystem::QueuePointerMove(0, kLanding + Vector2(0, 75));
    Step();
    sent.clear();

    // Called directly instead of through queued events, to look at this handler apart from the
    // release, which does send a zero.
    joystick->OnEndDrag({});
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(base->activeSelf());
    EXPECT_EQ(KnobOffset(), Vector2(0.0f));

    // Both parts are shown again by hand, so that finding the base hidden later is the work of
    // re-enabling.
    base->SetActive(true);
    knob->SetActive(true);
    // Disabling and enabling together must add exactly one zero to the list.
    joystick->SetEnabled(false);
    joystick->SetEnabled(true);
    EXPECT_FALSE(base->activeSelf());
    ExpectNear(sent, {{0, 0}});
}

struct PadCase {
    const char* name;
    float multiplier;
    bool invertX, invertY;
    std::vector<Vector2> fingerAt;  // from where it landed
    // One value for each move and a closing zero; the press itself sends nothing.
    std::vector<Vector2> sent;
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

class LookPadTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<PadCase> {};

// Each drag sends the movement since the previous event; the release sends zero.
TEST_P(LookPadTest, SendsTheMovementSinceThePreviousEvent) {
    const PadCase& c = GetParam();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* area = GameObject::Create("Pad", &canvas->transform());
    auto* rect = area->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no size delta stretch the pad over the whole canvas, so the
    // landing point hits it.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    area->AddComponent<engine::Image>();
    auto* pad = area->AddComponent<UIVirtualTouchZone>();
    pad->containerRect = rect;
    pad->magnitudeMultiplier = c.multiplier;
    pad->invertXOutputValue = c.invertX;
    pad->invertYOutputValue = c.invertY;
    std::vector<Vector2> sent;
    pad->touchZoneOutputEvent.AddListener([&](Vector2 v) { sent.push_back(v); });

    EventSystem::QueuePointerDown(0, kLanding);
    for (const Vector2& at : c.fingerAt) EventSystem::QueuePointerMove(0, kLanding + at);
    // The release repeats the last finger position and so adds no movement. Each case therefore
    // needs at least one position.
    EventSystem::QueuePointerUp(0, kLanding + c.fingerAt.back());
    Step();
    ExpectNear(sent, c.sent);
}

// Positions are offsets from the landing, outputs are differences: 10 then 15 sends 10 then 5. In
// the scaled case (10, 5) becomes (-20, 10) after doubling and flipping x, and the step to (10,
// -5) is (0, -10), sent as (0, -20).
INSTANTIATE_TEST_SUITE_P(
    Drags, LookPadTest,
    ::testing::Values(PadCase{"TwoDragsRight", 1.0f, false, false, {{10, 0}, {15, 0}}, {{10, 0}, {5, 0}, {0, 0}}},
                      PadCase{"InvertedYUpwards", 1.0f, false, true, {{0, 20}}, {{0, -20}, {0, 0}}},
                      PadCase{
                          "InvertedXScaled", 2.0f, true, false, {{10, 5}, {10, -5}}, {{-20, 10}, {0, -20}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

class InteractKeyTest : public ControllerFixture {};

TEST_F(InteractKeyTest, OnlyTheNextLineButtonHidesTheControlsWhileItIsOn) {
    GameObject* controller = PlaceController();
    GameObject& controls = Part(*controller, "Controls");
    GameObject& nextLine = Part(*controller, "NextLine/NextLineButton");
    GameObject& interact = Part(*controller, "Controls/InteractButton");

    // No Step follows these switches: the controls must react within SetActive itself.
    nextLine.SetActive(true);
    EXPECT_FALSE(controls.activeSelf());
    nextLine.SetActive(false);
    EXPECT_TRUE(controls.activeSelf());

    // Turned off first so that the second call is a real activation.
    interact.SetActive(false);
    interact.SetActive(true);
    EXPECT_TRUE(controls.activeSelf());
}

}  // namespace
}  // namespace game
