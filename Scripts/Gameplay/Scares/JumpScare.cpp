/*
 * Shows a figure and a light when the player enters the trigger while CanJumpScare is set. Start
 * hides both, and nothing in this class hides them again after a scare.
 */
#include "Scripts/Gameplay/Scares/JumpScare.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"

namespace game {

void JumpScare::Start() {
    if (light) light->SetActive(false);
    // The flag is static, so one instance's Start disarms them all; arming has to come after the
    // last Start.
    CanJumpScare = false;
    if (BrommJumpScare) BrommJumpScare->SetActive(false);
}

void JumpScare::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || !CanJumpScare) return;
    JumpScaree();
    engine::Debug::Log("JUMPSCARE");
}

void JumpScare::JumpScaree() {
    if (BrommJumpScare) BrommJumpScare->SetActive(true);
    if (light) light->SetActive(true);
}

void JumpScare::Describe(engine::TypeBuilder<JumpScare>& t) {
    t.Field("BrommJumpScare", &JumpScare::BrommJumpScare);
    t.Field("light", &JumpScare::light);
    t.Method("JumpScaree", &JumpScare::JumpScaree);
}

ENGINE_REGISTER_TYPE(JumpScare, engine::Behaviour);

}  // namespace game
