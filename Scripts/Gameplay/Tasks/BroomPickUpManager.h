#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// The broom spot of the third night. `HasBroom`: the guest holds the broom; `IsDone`: the spot
// does not act. Not saved.
class BroomPickUpManager : public engine::Behaviour {
public:
    static inline engine::Static<bool> IsDone{false};
    static inline engine::Static<bool> HasBroom{false};
};

}  // namespace game
