#pragma once

#include <vector>

#include "Core/Behaviour.h"
#include "Core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class LightType { Directional, Point, Spot };

// A light source. Headless nothing is lit: its settings and enabled flag are what scripts and
// tests read. Scene files name `type` "lightType", since "type" names the component there.
class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    // How far a point or spot light reaches, in metres.
    float range = 10.0f;
    // The full width of a spot light's cone, in degrees.
    float spotAngle = 30.0f;

    // The enabled lights on active objects, in creation order, into a buffer the caller keeps.
    static void allLive(std::vector<Light*>& out);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Light>& t);
};

}  // namespace engine
