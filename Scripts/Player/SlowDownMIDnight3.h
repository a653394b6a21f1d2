#pragma once

#include "Core/Behaviour.h"

namespace game {

// A marker component that scene data may carry; nothing looks for it.
class SlowDownMIDnight3 : public engine::Behaviour {};

}  // namespace game
