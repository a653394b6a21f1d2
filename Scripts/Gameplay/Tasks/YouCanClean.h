#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// The cleaning spot in the WC. `IsCleaning`: the guest is sweeping; `IsDoneCleaning`: the
// cleaning is done. Not saved.
class YouCanClean : public engine::Behaviour {
public:
    static inline engine::Static<bool> IsCleaning{false};
    static inline engine::Static<bool> IsDoneCleaning{false};
};

}  // namespace game
