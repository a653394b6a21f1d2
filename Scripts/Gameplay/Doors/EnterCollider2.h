#pragma once

#include "Scripts/Gameplay/Doors/Door2Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The entering side of `Door2Manager`.
class EnterCollider2 : public SideTrigger<Door2Manager, true> {};

}  // namespace game
