#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// The knife on the lobby's wall. `playerHasKnife` is kept across scene loads for the rest of the
// run: a later scene's knife cannot be taken while it is set.
class KnifeMission : public engine::Behaviour {
public:
    static inline engine::Static<bool> playerHasKnife{false};
};

}  // namespace game
