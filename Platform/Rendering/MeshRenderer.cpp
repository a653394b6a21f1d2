/*
 * OnEnable and OnDisable keep one list shared by the whole file in step with the renderers that
 * are enabled, and allLive reads it; Describe ties the scene files' field names to the members.
 */
#include "Rendering/MeshRenderer.h"

#include "Core/LiveList.h"
#include "Core/Types.h"

namespace engine {
namespace {
LiveList<MeshRenderer> live;
}  // namespace

void MeshRenderer::allLive(std::vector<MeshRenderer*>& out) { live.Get(out); }

void MeshRenderer::OnEnable() { live.Add(*this); }

void MeshRenderer::OnDisable() { live.Remove(*this); }

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("color", &MeshRenderer::color);
    t.Field("emission", &MeshRenderer::emission);
}

ENGINE_REGISTER_TYPE(MeshRenderer, Behaviour);

}  // namespace engine
