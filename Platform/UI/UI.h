#pragma once

#include <optional>

#include "Core/Math.h"

namespace engine {

class GameObject;

// Drives the user interface as a player would, for the runner's scripts and for tests.
class UI {
public:
    // The touch that scripted clicks use, apart from the fingers a backend reports.
    static constexpr int kClickPointerId = 100;

    // The centre of the object's rectangle on the screen; none (and an error line) when the
    // object has no rectangle.
    static std::optional<Vector2> ScreenCentreOf(const GameObject& object);
    // A press and a release at the centre of the object's rectangle, delivered by the event
    // system in the next frame's input phase to whatever lies topmost there. False when the
    // object has no rectangle.
    static bool Click(const GameObject& object);
};

}  // namespace engine
