#pragma once

#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The exiting side of `Door1Manager2`.
class Exit2Collider1 : public SideTrigger<Door1Manager2, false> {};

}  // namespace game
