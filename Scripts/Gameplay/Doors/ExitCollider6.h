#pragma once

#include "Scripts/Gameplay/Doors/Door6Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The exiting side of `Door6Manager`.
class ExitCollider6 : public SideTrigger<Door6Manager, false> {};

}  // namespace game
