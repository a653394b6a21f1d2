/*
 * Raises the static flag CharacterControler2::JumpScareBool when a collider tagged Player enters
 * the trigger; this class sets the flag but does not clear it.
 */
#include "Scripts/Gameplay/Scares/IfBrommCatchsYou.h"

#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Player/CharacterControler2.h"

namespace game {

void IfBrommCatchsYou::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) CharacterControler2::JumpScareBool = true;
}

void IfBrommCatchsYou::Describe(engine::TypeBuilder<IfBrommCatchsYou>& t) { (void)t; }

ENGINE_REGISTER_TYPE(IfBrommCatchsYou, engine::Behaviour);

}  // namespace game
