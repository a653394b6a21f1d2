#pragma once

#include <vector>

#include "Core/Behaviour.h"
#include "Core/Math.h"

namespace engine {

// Highlights its object's silhouette while enabled.
class Outline : public Behaviour {
public:
    Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    // In pixels.
    float outlineWidth = 2.0f;

    // The enabled outlines on active objects, in creation order, into a buffer the caller keeps.
    static void allLive(std::vector<Outline*>& out);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Outline>& t);
};

}  // namespace engine
