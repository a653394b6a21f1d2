/*
 * Switches a glow marker on or off by passing the requested state to its animator reference. With
 * none set, Start warns once and SetActive does nothing; Describe registers both by name.
 */
#include "Scripts/Gameplay/Tasks/GlowingGround.h"

#include "Core/Log.h"
#include "Core/Types.h"

namespace game {

void GlowingGround::Start() {
    if (!animator)
        engine::Debug::LogWarning("Glow marker '" + gameObject().name + "': animator is not set; no glow shows");
}

void GlowingGround::SetActive(bool v) {
    if (animator) animator->SetActive(v);
}

void GlowingGround::Describe(engine::TypeBuilder<GlowingGround>& t) {
    t.Field("animator", &GlowingGround::animator);
    t.Method("SetActive", &GlowingGround::SetActive);
}

ENGINE_REGISTER_TYPE(GlowingGround, engine::Behaviour);

}  // namespace game
