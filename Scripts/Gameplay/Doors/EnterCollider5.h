#pragma once

#include "Scripts/Gameplay/Doors/Door5Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The entering side of `Door5Manager`.
class EnterCollider5 : public SideTrigger<Door5Manager, true> {};

}  // namespace game
