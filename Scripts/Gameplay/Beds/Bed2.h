#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// The sleep flags of the second and third nights: the later toilets and the broom allow sleep,
// door 1's bathroom refusal sends the guest to the toilet. Not saved.
class Bed2 : public engine::Behaviour {
public:
    static inline engine::Static<bool> CanSleep{false};
    static inline engine::Static<bool> NeedToGoToToilet{false};
};

}  // namespace game
