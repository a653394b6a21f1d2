/*
 * Turns a local size and centre into a world-space box and reports size changes to the physics
 * world.
 */
#include "Physics/BoxCollider.h"

#include "Core/Transform.h"
#include "Core/Types.h"
#include "Physics/ShapeBasis.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    MarkShapeChanged();
}

WorldShape BoxCollider::worldShape() const {
    const ShapeBasis basis(transform(), center());
    // The shape takes half sizes; abs makes a size of -4 act as 4, giving 2 at scale 1.
    return WorldShape::Box(basis.origin, basis.axes, glm::abs(size_) * 0.5f * basis.scale);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

ENGINE_REGISTER_TYPE(BoxCollider, Collider);

}  // namespace engine
