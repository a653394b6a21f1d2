#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// The second key, which opens door 7. Its behaviour comes with the key pick-ups.
class PickUpKEy2 : public engine::Behaviour {
public:
    // The guest holds the second key; door 7's start clears it.
    static inline engine::Static<bool> hasKey2{false};
};

}  // namespace game
