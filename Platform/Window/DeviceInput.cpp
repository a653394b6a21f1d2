/*
 * Translates SDL events into the engine's input: keys and buttons become key codes, the mouse
 * becomes pointer or look input, and the sticks drive axes and looking. Handle passes keys, mouse
 * and left stick on as they arrive. The right stick is only remembered there, because SDL reports
 * a stick when it moves and not while it is held; BeginFrame turns the held position into look
 * movement. One controller is open at a time, and its handle is owned here.
 */
#include "Window/DeviceInput.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "Services/Cursor.h"
#include "UI/EventSystem.h"

namespace engine {
namespace {

// Cuts without rescaling: a value just past the limit comes through whole, so the output jumps
// there instead of rising from zero.
float DeadZone(float value) { return std::abs(value) < DeviceInput::kStickDeadZone ? 0.0f : value; }

}  // namespace

DeviceInput::~DeviceInput() {
    if (controller_) SDL_GameControllerClose(controller_);
}

// Scancodes name physical keys, so W, A, S and D keep their places on the keyboard whatever the
// layout prints on them.
std::optional<KeyCode> DeviceInput::KeyFor(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_E:
            return KeyCode::E;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_M:
            return KeyCode::M;
        case SDL_SCANCODE_U:
            return KeyCode::U;
        case SDL_SCANCODE_W:
            return KeyCode::W;
        case SDL_SCANCODE_A:
            return KeyCode::A;
        case SDL_SCANCODE_S:
            return KeyCode::S;
        case SDL_SCANCODE_D:
            return KeyCode::D;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        default:
            return std::nullopt;
    }
}

// Buttons borrow the key codes of the keyboard, so code that asks for E hears the A button too.
std::optional<KeyCode> DeviceInput::KeyFor(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::E;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::LeftShift;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        default:
            return std::nullopt;
    }
}

// Focus comes first: even a locked cursor is not captured in an unfocused window. A locked cursor
// then captures even at time scale 0, while walking captures only when time runs.
bool DeviceInput::ShouldCapture(bool focused, bool walking, float timeScale) {
    if (!focused) return false;
    if (Cursor::lockState == CursorLockMode::Locked) return true;
    return walking && timeScale > 0.0f;
}

void DeviceInput::Handle(const SDL_Event& event, int screenHeight, float pixelScale) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its down event; dropping the repeats leaves one press and one
            // release.
            if (event.key.repeat) return;
            if (const auto key = KeyFor(event.key.keysym.scancode)) Input::QueueKey(*key, event.type == SDL_KEYDOWN);
            return;
        }
        case SDL_MOUSEMOTION: {
            // A captured mouse only turns the view: it sends relative movement and no pointer
            // position. SDL's y grows downwards, so yrel is negated.
            if (captured_) {
                Input::QueueLookDelta(Vector2(float(event.motion.xrel), float(-event.motion.yrel)) * pixelScale);
                return;
            }
            // Window units are scaled to pixels and y is flipped to count from the bottom: with a
            // height of 1920 and a scale of 2, y = 100 becomes 1720.
            const Vector2 at(float(event.motion.x) * pixelScale,
                             float(screenHeight) - float(event.motion.y) * pixelScale);
            Input::QueueMouseDelta(Vector2(float(event.motion.xrel), float(-event.motion.yrel)) * pixelScale);
            EventSystem::QueuePointerMove(kMousePointer, at);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Captured clicks have no place on the screen, so they do not reach the event system.
            if (captured_ || event.button.button != SDL_BUTTON_LEFT) return;
            const Vector2 at(float(event.button.x) * pixelScale,
                             float(screenHeight) - float(event.button.y) * pixelScale);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                EventSystem::QueuePointerDown(kMousePointer, at);
            } else {
                EventSystem::QueuePointerUp(kMousePointer, at);
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, `which` is a device index; for a removed one it is an instance
            // id, hence the different lookup below.
            OpenController(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                // The stick may have been held when the controller went. Feeding in zeros clears
                // both axis overrides, which would otherwise keep their last value.
                Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
                Stick(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
                rightStick_ = Vector2(0.0f);
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto key = KeyFor(SDL_GameControllerButton(event.cbutton.button)))
                Input::QueueKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION:
            // The axis runs from -32768 to 32767, so full left gives slightly less than -1; Stick
            // clamps it.
            Stick(SDL_GameControllerAxis(event.caxis.axis), float(event.caxis.value) / 32767.0f);
            return;
        default:
            return;
    }
}

// Each event carries one axis, so the dead zone works on each axis by itself: a stick pushed far
// up with a slight lean sideways reads as straight up.
void DeviceInput::Stick(SDL_GameControllerAxis axis, float value) {
    value = DeadZone(std::clamp(value, -1.0f, 1.0f));
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            leftStick_.x = value;
            // A centred stick passes no value instead of 0, which ends the override rather than
            // pinning the axis at zero.
            Input::SetAxisOverride("Horizontal", value == 0.0f ? std::nullopt : std::optional<float>(value));
            return;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's sticks count down as positive.
            leftStick_.y = -value;
            Input::SetAxisOverride("Vertical", value == 0.0f ? std::nullopt : std::optional<float>(-value));
            return;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            rightStick_.x = value;
            return;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            // Negated like the left stick, so that up is positive and agrees with the mouse's look
            // movement.
            rightStick_.y = -value;
            return;
        default:
            return;
    }
}

void DeviceInput::BeginFrame(float seconds) {
    // Scaled by the frame's length, so a held stick turns equally far at any frame rate: two
    // frames of 0.01 s add up to one of 0.02 s.
    if (rightStick_ != Vector2(0.0f)) Input::QueueLookDelta(rightStick_ * kStickLookSpeed * seconds);
}

void DeviceInput::OpenController(int deviceIndex) {
    // The first controller keeps its place while it is open. Joysticks for which SDL has no
    // controller mapping are passed over.
    if (controller_ || !SDL_IsGameController(deviceIndex)) return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (!controller_) {
        Debug::LogWarning(std::string("Game controller cannot be opened: ") + SDL_GetError());
        return;
    }
    Debug::Log(std::string("Game controller: ") + SDL_GameControllerName(controller_));
}

}  // namespace engine
