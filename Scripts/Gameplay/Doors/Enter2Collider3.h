#pragma once

#include "Scripts/Gameplay/Doors/Door3Manager2.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The entering side of `Door3Manager2`.
class Enter2Collider3 : public SideTrigger<Door3Manager2, true> {};

}  // namespace game
