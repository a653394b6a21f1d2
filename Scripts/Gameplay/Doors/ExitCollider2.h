#pragma once

#include "Scripts/Gameplay/Doors/Door2Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The exiting side of `Door2Manager`.
class ExitCollider2 : public SideTrigger<Door2Manager, false> {};

}  // namespace game
