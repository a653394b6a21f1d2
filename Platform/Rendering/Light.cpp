/*
 * Lights enter one list shared by the whole file in OnEnable and leave it in OnDisable, and
 * allLive reads that list; Describe ties the scene files' field names to the members.
 */
#include "Rendering/Light.h"

#include "Core/LiveList.h"
#include "Core/Types.h"

namespace engine {
namespace {
LiveList<Light> live;
}  // namespace

void Light::allLive(std::vector<Light*>& out) { live.Get(out); }

void Light::OnEnable() { live.Add(*this); }

void Light::OnDisable() { live.Remove(*this); }

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("lightType", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
}

ENGINE_REGISTER_TYPE(Light, Behaviour);

}  // namespace engine
