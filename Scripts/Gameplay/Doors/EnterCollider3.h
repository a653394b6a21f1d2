#pragma once

#include "Scripts/Gameplay/Doors/Door3Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The entering side of `Door3Manager`.
class EnterCollider3 : public SideTrigger<Door3Manager, true> {};

}  // namespace game
