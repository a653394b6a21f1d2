#pragma once

#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The entering side of `DoorWCManager`.
class EnterColliderWC : public SideTrigger<DoorWCManager, true> {};

}  // namespace game
