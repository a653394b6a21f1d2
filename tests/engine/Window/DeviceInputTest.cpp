// Synthetic SDL events through the device mapping reach the input state the way the keyboard does.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "Services/Cursor.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/EventSystem.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"
#include "UI/Screen.h"
#include "Window/DeviceInput.h"

namespace engine::testing {
namespace {

SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event PadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // SDL keeps the button in a Uint8 field, hence the cast from the enum; PadAxis does the same
    // for its axis.
    e.cbutton.button = Uint8(button);
    return e;
}

SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = value;
    return e;
}

// x and y are the position in the window, dx and dy the movement since the last event. As usual in
// SDL, y grows downwards.
SDL_Event Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// Only one half of a click: a test sends the press and then the release.
SDL_Event Click(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class DeviceInputTest : public EngineTest {
protected:
    // Uses the same height that the click test gives to Screen, so window and screen positions
    // agree.
    void Send(const SDL_Event& e) { devices.Handle(e, kHeight, 1.0f); }

    static constexpr int kHeight = 720;
    // GoogleTest builds a new fixture object for each test, so a capture switched on in one test
    // doesn't reach the next through this member.
    DeviceInput devices;
};

// Holds finished press and release events, so keyboard keys and pad buttons can run through the
// same test body.
struct KeyCase {
    const char* name;
    SDL_Event down;
    SDL_Event up;
    KeyCode key;
};

class DeviceKeyTest : public DeviceInputTest, public ::testing::WithParamInterface<KeyCase> {};

// An event sent before Step() belongs to that frame. The press shows in GetKeyDown for one frame,
// GetKey stays true while held, and the release shows in GetKeyUp with GetKey already false.
TEST_P(DeviceKeyTest, ADeviceButtonIsTheKeyForOneFramePressAndWhileHeld) {
    const KeyCase& c = GetParam();
    Send(c.down);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    Step();
    EXPECT_TRUE(Input::GetKey(c.key));
    EXPECT_FALSE(Input::GetKeyDown(c.key));
    Send(c.up);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(c.key));
    EXPECT_FALSE(Input::GetKey(c.key));
}

// Pad buttons answer as keys: A as E, X as Space, the left shoulder as LeftShift and Start as
// Escape. Changing the device mapping means changing these rows too.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceKeyTest,
    ::testing::Values(
        KeyCase{"W", Key(SDL_SCANCODE_W, true), Key(SDL_SCANCODE_W, false), KeyCode::W},
        KeyCase{"Escape", Key(SDL_SCANCODE_ESCAPE, true), Key(SDL_SCANCODE_ESCAPE, false), KeyCode::Escape},
        KeyCase{"LeftShift", Key(SDL_SCANCODE_LSHIFT, true), Key(SDL_SCANCODE_LSHIFT, false), KeyCode::LeftShift},
        KeyCase{"PadInteract", PadButton(SDL_CONTROLLER_BUTTON_A, true), PadButton(SDL_CONTROLLER_BUTTON_A, false),
                KeyCode::E},
        KeyCase{"PadNextLine", PadButton(SDL_CONTROLLER_BUTTON_X, true), PadButton(SDL_CONTROLLER_BUTTON_X, false),
                KeyCode::Space},
        KeyCase{"PadSprint", PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true),
                PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false), KeyCode::LeftShift},
        KeyCase{"PadPause", PadButton(SDL_CONTROLLER_BUTTON_START, true), PadButton(SDL_CONTROLLER_BUTTON_START, false),
                KeyCode::Escape}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceInputTest, AKeyRepeatIsNoSecondPress) {
    Send(Key(SDL_SCANCODE_E, true));
    Step();
    SDL_Event repeat = Key(SDL_SCANCODE_E, true);
    repeat.key.repeat = 1;
    Send(Key(SDL_SCANCODE_E, false));
    Step();
    // Sent after the release on purpose. E is up at this point, so it could only be held again if
    // the repeat were taken for a press.
    Send(repeat);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(DeviceInputTest, TheLeftStickWalksAndLetsGoInsideItsDeadZone) {
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // SDL reports a stick pushed away from the player as negative y, so the mapping has to turn
    // the sign to get +1 for Vertical.
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767));
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "pushed away is forward";
    // About 9% of full deflection, which lies inside the dead zone and must read as exactly 0.
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000));
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "a resting stick gives the axis back to the keys";
}

TEST_F(DeviceInputTest, TheRightStickTurnsTheViewByMouseLookOnly) {
    Send(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    // A held stick sends no further events, so its turn is worked out from the time given to
    // BeginFrame. Full deflection for 0.5 gives half of kStickLookSpeed. The call comes after the
    // stick event and before the Step() that shows the result.
    devices.BeginFrame(0.5f);
    Step();
    EXPECT_FLOAT_EQ(Input::lookDelta().x, DeviceInput::kStickLookSpeed * 0.5f);
    EXPECT_EQ(Input::mouseDelta(), Vector2(0.0f));
}

// A captured mouse turns the view and touches no control; a free one moves the pointer and not the view.
TEST_F(DeviceInputTest, MouseMovementIsLookWhenCapturedAndPointerWhenFree) {
    devices.SetCaptured(true);
    Send(Motion(10, 10, 12, 5));
    Step();
    EXPECT_EQ(Input::lookDelta(), Vector2(12.0f, -5.0f)) << "screen y grows downwards, look y upwards";
    EXPECT_EQ(Input::mouseDelta(), Vector2(0.0f));
    devices.SetCaptured(false);
    Send(Motion(20, 20, 4, 0));
    Step();
    // Also shows that the look movement lasts one frame: the {12, -5} from the captured step is
    // gone.
    EXPECT_EQ(Input::lookDelta(), Vector2(0.0f));
    EXPECT_EQ(Input::mouseDelta(), Vector2(4.0f, 0.0f));
}

TEST_F(DeviceInputTest, AMouseClickPressesAnOnScreenButton) {
    // 1280 by 720 puts the centre at {640, 360}, where the 200 by 100 button lies. The height has
    // to match kHeight, which Send hands to the device mapping.
    Screen::SetResolution(1280, kHeight);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Button", &root->transform());
    RectTransform& rect = RectTransform::Require(*object);
    rect.SetSizeDelta({200.0f, 100.0f});
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The screen's centre, in window coordinates from the top left.
    Send(Click(640, 360, true));
    Send(Click(640, 360, false));
    Step();
    EXPECT_EQ(clicks, 1);
    devices.SetCaptured(true);
    Send(Click(640, 360, true));
    Send(Click(640, 360, false));
    Step();
    EXPECT_EQ(clicks, 1) << "a captured mouse clicks nothing";
}

// ShouldCapture gets its inputs as arguments and reads Cursor::lockState besides, so no engine
// fixture is needed. The first argument is the focus: without it the mouse is never captured,
// whatever the lock state here.
TEST(MouseCapture, FollowsWalkingTheClockAndFocus) {
    Cursor::lockState = CursorLockMode::None;
    EXPECT_TRUE(DeviceInput::ShouldCapture(true, true, 1.0f));
    EXPECT_FALSE(DeviceInput::ShouldCapture(true, true, 0.0f)) << "a pause stops the clock and frees the mouse";
    EXPECT_FALSE(DeviceInput::ShouldCapture(true, false, 1.0f)) << "menus keep the pointer";
    EXPECT_FALSE(DeviceInput::ShouldCapture(false, true, 1.0f));
    Cursor::lockState = CursorLockMode::Locked;
    // A locked cursor overrides both the walking flag and the stopped clock; only focus still
    // counts.
    EXPECT_TRUE(DeviceInput::ShouldCapture(true, false, 0.0f));
    EXPECT_FALSE(DeviceInput::ShouldCapture(false, false, 0.0f));
    // lockState is static and outlives this test, so it is put back for the ones that run after
    // it.
    Cursor::lockState = CursorLockMode::None;
}

}  // namespace
}  // namespace engine::testing
