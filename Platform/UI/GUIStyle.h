#pragma once

#include "Core/Math.h"

namespace engine {

// How an immediate-mode label looks: a font size (0 keeps the default size) and, in its normal
// state, a text colour.
struct GUIStyle {
    struct State {
        Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    };

    int fontSize = 0;
    State normal;
};

}  // namespace engine
