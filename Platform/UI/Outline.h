#pragma once

#include "Core/Behaviour.h"
#include "Core/Math.h"

namespace engine {

// Highlights its object's silhouette while enabled.
class Outline : public Behaviour {
public:
    Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    // In pixels.
    float outlineWidth = 2.0f;

    static void Describe(TypeBuilder<Outline>& t);
};

}  // namespace engine
