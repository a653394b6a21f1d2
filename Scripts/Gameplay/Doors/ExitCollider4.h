#pragma once

#include "Scripts/Gameplay/Doors/Door4Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The exiting side of `Door4Manager`.
class ExitCollider4 : public SideTrigger<Door4Manager, false> {};

}  // namespace game
