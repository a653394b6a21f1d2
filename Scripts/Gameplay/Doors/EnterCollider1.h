#pragma once

#include "Scripts/Gameplay/Doors/Door1Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The entering side of `Door1Manager`.
class EnterCollider1 : public SideTrigger<Door1Manager, true> {};

}  // namespace game
