#pragma once

#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The exiting side of `DoorWCManager`.
class ExitColliderWC : public SideTrigger<DoorWCManager, false> {};

}  // namespace game
