#pragma once

#include "Scripts/Gameplay/Doors/Door6Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The entering side of `Door6Manager`.
class EnterCollider6 : public SideTrigger<Door6Manager, true> {};

}  // namespace game
