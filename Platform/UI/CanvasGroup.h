#pragma once

#include "Core/Behaviour.h"

namespace engine {

class Transform;

// Fades and gates a whole branch of the user interface. Every enabled group on the object or
// above it counts: one that is not interactable makes the controls below it non-interactable,
// one that does not block raycasts lets pointers through to whatever lies underneath.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The groups from `start` up to the root allow interaction.
    static bool AllowsInteraction(const Transform& start);
    // The groups from `start` up to the root let the pointer hit graphics.
    static bool BlocksRaycasts(const Transform& start);

    static void Describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine
