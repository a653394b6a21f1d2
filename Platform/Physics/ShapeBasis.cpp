/*
 * Splits a local-to-world matrix into a world centre, unit axis directions and axis lengths.
 */
#include "Physics/ShapeBasis.h"

#include "Core/Transform.h"

namespace engine {

ShapeBasis::ShapeBasis(const Transform& transform, const Vector3& localCenter) {
    const Matrix4& m = transform.localToWorldMatrix();
    origin = Vector3(m * Vector4(localCenter, 1.0f));
    for (int j = 0; j < 3; ++j) {
        const Vector3 column(m[j]);
        scale[j] = glm::length(column);
        Vector3 unit(0.0f);
        unit[j] = 1.0f;
        // An axis scaled to zero has no direction left, so the plain unit axis stands in and
        // nothing is divided by zero.
        axes[j] = scale[j] > 1e-12f ? column / scale[j] : unit;
    }
}

}  // namespace engine
