#pragma once

#include <vector>

#include "Core/Behaviour.h"
#include "Core/Math.h"
#include "Rendering/PrimitiveType.h"

namespace engine {

template <class T>
class TypeBuilder;

// Draws one of the built-in meshes where its transform puts it (position, rotation and scale), in
// its material's colour, lit by the scene's lights, plus its emission, which glows whatever the
// light. A colour with alpha below 1 is see-through. Only an enabled renderer on an active object
// is drawn, on the cameras whose culling mask holds its object's layer. Headless nothing is drawn:
// its settings are what scripts and tests read.
class MeshRenderer : public Behaviour {
public:
    PrimitiveType mesh = PrimitiveType::Cube;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Added to the lit colour; components may go above 1 for what should bloom.
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};

    // The enabled renderers on active objects, in creation order, into a buffer the caller keeps.
    static void allLive(std::vector<MeshRenderer*>& out);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine
