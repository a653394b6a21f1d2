#pragma once

#include "Scripts/Gameplay/Doors/Door5Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The exiting side of `Door5Manager`.
class ExitCollider5 : public SideTrigger<Door5Manager, false> {};

}  // namespace game
