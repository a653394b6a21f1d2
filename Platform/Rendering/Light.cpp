/*
 * Ties the light's settings to their keys in scene files and registers the component as a kind of
 * Behaviour.
 */
#include "Rendering/Light.h"

#include "Core/Types.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("lightType", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
}

ENGINE_REGISTER_TYPE(Light, Behaviour);

}  // namespace engine
