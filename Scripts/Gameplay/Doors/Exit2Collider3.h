#pragma once

#include "Scripts/Gameplay/Doors/Door3Manager2.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The exiting side of `Door3Manager2`.
class Exit2Collider3 : public SideTrigger<Door3Manager2, false> {};

}  // namespace game
