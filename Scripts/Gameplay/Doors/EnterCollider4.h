#pragma once

#include "Scripts/Gameplay/Doors/Door4Manager.h"
#include "Scripts/Gameplay/Doors/SideTrigger.h"

namespace game {

// The entering side of `Door4Manager`.
class EnterCollider4 : public SideTrigger<Door4Manager, true> {};

}  // namespace game
