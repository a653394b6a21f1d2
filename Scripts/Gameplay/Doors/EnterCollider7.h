#pragma once

#include "Scripts/Gameplay/Doors/Door7Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The entering side of `Door7Manager`.
class EnterCollider7 : public SideTrigger<Door7Manager, true> {};

}  // namespace game
