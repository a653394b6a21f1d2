#pragma once

#include "Core/Math.h"

namespace engine {

class GameObject;
class Transform;

// Finds what the pointer touches. Root canvases are searched from the lowest sorting order to
// the highest (equal orders: the one created later lies on top); within a canvas, children lie
// on top of their parent and later siblings on top of earlier ones. Only enabled raycast-target
// graphics on active objects count, and nothing below a canvas group that does not block
// raycasts or a disabled canvas.
class Raycaster {
public:
    // The object of the topmost graphic under the screen point, or null.
    static GameObject* Topmost(const Vector2& screenPoint);

private:
    static void Search(const Transform& transform, const Vector2& screenPoint, GameObject*& topmost);
};

}  // namespace engine
