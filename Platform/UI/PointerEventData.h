#pragma once

#include "Core/Math.h"

namespace engine {

class Camera;

// One pointer as its handlers see it. Touches have ids from 0; a mouse uses -1 (left button),
// -2 (right) and -3 (middle).
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    // Screen pixels, from the lower left corner.
    Vector2 position{0.0f};
    // The movement since the previous event of this pointer.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    bool dragging = false;
    // Screen-space overlay canvases see the screen directly: no camera.
    const Camera* pressEventCamera = nullptr;
};

}  // namespace engine
