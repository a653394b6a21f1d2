#pragma once

#include "Scripts/Gameplay/Doors/Door7Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The exiting side of `Door7Manager`.
class ExitCollider7 : public SideTrigger<Door7Manager, false> {};

}  // namespace game
