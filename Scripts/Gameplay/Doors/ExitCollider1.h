#pragma once

#include "Scripts/Gameplay/Doors/Door1Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The exiting side of `Door1Manager`.
class ExitCollider1 : public SideTrigger<Door1Manager, false> {};

}  // namespace game
