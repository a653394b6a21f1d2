#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "Core/LayerMask.h"
#include "Core/Math.h"
#include "Physics/LayerMaskField.h"
#include "Physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { Ignore, Collide };

// Queries against the enabled colliders of the running boot, where their transforms place them
// at the moment of the call. Layers outside `layerMask` are ignored; triggers count unless the
// query says to ignore them.
class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    static bool CheckSphere(const Vector3& position, float radius,
                            LayerMask layerMask = LayerMask(kDefaultRaycastLayers),
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                LayerMask layerMask = LayerMask(kDefaultRaycastLayers),
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The nearest collider along the ray; a collider the ray starts inside is not hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = INFINITY,
                        LayerMask layerMask = LayerMask(kDefaultRaycastLayers),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITY,
                        LayerMask layerMask = LayerMask(kDefaultRaycastLayers),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
};

}  // namespace engine
