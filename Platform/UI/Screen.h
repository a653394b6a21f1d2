#pragma once

#include "Core/Math.h"

namespace engine {

// The size of the screen in pixels; screen points count from the lower left corner. Every
// boot starts with a phone held upright.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    static Vector2 size() { return {float(width()), float(height())}; }
    // Canvases follow at once; anchored controls keep their anchored positions.
    static void SetResolution(int width, int height);
};

}  // namespace engine
