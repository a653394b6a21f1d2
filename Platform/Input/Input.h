#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Core/Math.h"

namespace engine {

enum class KeyCode {
    None,
    E,
    Space,
    LeftShift,
    Escape,
    M,
    U,
    W,
    A,
    S,
    D,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Return,
    Count
};

std::optional<KeyCode> KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

// Keyboard, axes and touches as the frame sees them. A backend (the runner's script, later a
// window) queues key changes; they become state at the start of the next frame, so a key that
// went down counts as pressed for exactly that one frame.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // "Horizontal" (A/D, left/right arrows) and "Vertical" (W/S, up/down arrows), eased towards
    // the keys at 3 units a second and snapping through zero on a reversal.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static int touchCount();
    // "Mouse X" and "Mouse Y" through GetAxis: the free pointer's movement of this frame.
    static Vector2 mouseDelta();
    // Mouse look: the captured pointer's or a stick's turn of this frame, kept apart from the
    // free pointer so that a drag over an on-screen control never turns the view twice.
    static Vector2 lookDelta();

    // Backend side.
    static void QueueKey(KeyCode key, bool down);
    static void SetTouchCount(int count);
    // Adds to the pointer movement that the next frame sees.
    static void QueueMouseDelta(Vector2 delta);
    // Adds to the mouse look that the next frame sees.
    static void QueueLookDelta(Vector2 delta);
    // Holds an axis at a value (a stick or a script), or gives it back to the keys.
    static void SetAxisOverride(std::string_view name, std::optional<float> value);

    // Engine only.
    static void BeginFrame(float unscaledDeltaTime);
    static void Reset();
};

}  // namespace engine
