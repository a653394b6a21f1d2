#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// The picture frame that hides the key of door 6. Its behaviour comes with the key pick-ups.
class pictureFraim : public engine::Behaviour {
public:
    // The guest holds the key of door 6; door 6's start clears it.
    static inline engine::Static<bool> HasKey{false};
};

}  // namespace game
