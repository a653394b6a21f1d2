#pragma once

#include "Scripts/Gameplay/Doors/Door3Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The exiting side of `Door3Manager`.
class ExitCollider3 : public SideTrigger<Door3Manager, false> {};

}  // namespace game
