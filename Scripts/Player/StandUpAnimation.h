#pragma once

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Hands control to the player when a stand-up animation ends: the animation's end event calls
// `FinishStandUp`.
class StandUpAnimation : public engine::Behaviour {
public:
    // The player object, inactive while the animation plays.
    engine::Ref<engine::GameObject> Player;

    void FinishStandUp();

    static void Describe(engine::TypeBuilder<StandUpAnimation>& t);
};

}  // namespace game
