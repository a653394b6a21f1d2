#pragma once

#include "Core/Behaviour.h"

namespace game {

// Pushes its object north along the world z axis at a fixed speed, on the scaled clock.
class BrommWalkForward : public engine::Behaviour {
public:
    // Metres per second.
    float speed = 10.0f;

    void Update() override;

    static void Describe(engine::TypeBuilder<BrommWalkForward>& t);
};

}  // namespace game
