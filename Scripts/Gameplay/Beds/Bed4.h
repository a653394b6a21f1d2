#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// The knife night's toilet flag, cleared when that night's conversation starts. Not saved.
class Bed4 : public engine::Behaviour {
public:
    static inline engine::Static<bool> CanSleep{false};
    static inline engine::Static<bool> NeedToGoToToilet{false};
};

}  // namespace game
