#pragma once

#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The entering side of `Door1Manager2`.
class Enter2Collider1 : public SideTrigger<Door1Manager2, true> {};

}  // namespace game
