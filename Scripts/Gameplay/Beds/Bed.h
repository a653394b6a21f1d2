#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// The first night's sleep flags: the toilet allows sleep, the bed remembers that the guest
// was sent to the toilet first. Not saved; a conversation that restores its progress rebuilds them.
class Bed : public engine::Behaviour {
public:
    static inline engine::Static<bool> CanSleep{false};
    static inline engine::Static<bool> NeedToGoToToilet{false};
};

}  // namespace game
