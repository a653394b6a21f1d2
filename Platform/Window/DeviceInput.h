#pragma once

#include <SDL.h>

#include <optional>

#include "Core/Math.h"
#include "Input/Input.h"

namespace engine {

// Turns SDL's keyboard, mouse and game controller events into the runtime's input: keys become
// key state, mouse buttons and moves over the screen become pointer events of the user interface
// (so the touch controls work with a mouse), and while the mouse is captured its movement is
// mouse look. A game controller's left stick walks, its right stick looks; A interacts, X shows
// the next line, the left shoulder sprints and Start pauses.
class DeviceInput {
public:
    // Mouse look per pixel of captured movement, and per second of a fully tilted right stick.
    static constexpr float kStickLookSpeed = 400.0f;
    static constexpr float kStickDeadZone = 0.18f;
    static constexpr int kMousePointer = -1;

    DeviceInput() = default;
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // `screenHeight` in pixels, `pixelScale` drawable pixels per window unit.
    void Handle(const SDL_Event& event, int screenHeight, float pixelScale);
    // Once a frame, before the engine's: the sticks' share of the frame.
    void BeginFrame(float seconds);

    void SetCaptured(bool captured) { captured_ = captured; }
    bool captured() const { return captured_; }
    // Captured while the guest walks (a character mover is active and the clock runs) or while
    // the game locks the cursor; never without focus.
    static bool ShouldCapture(bool focused, bool walking, float timeScale);

    static std::optional<KeyCode> KeyFor(SDL_Scancode scancode);
    static std::optional<KeyCode> KeyFor(SDL_GameControllerButton button);

    SDL_GameController* controller() const { return controller_; }

private:
    void Stick(SDL_GameControllerAxis axis, float value);
    void OpenController(int deviceIndex);

    bool captured_ = false;
    SDL_GameController* controller_ = nullptr;
    Vector2 leftStick_{0.0f};
    Vector2 rightStick_{0.0f};
};

}  // namespace engine
