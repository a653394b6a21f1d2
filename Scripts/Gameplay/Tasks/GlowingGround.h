#pragma once

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"

namespace game {

// The glow marker on the floor that the third night's guest has to sweep.
class GlowingGround : public engine::Behaviour {
public:
    void SetActive(bool v);

    void Start() override;

    static void Describe(engine::TypeBuilder<GlowingGround>& t);

private:
    engine::Ref<engine::GameObject> animator;
};

}  // namespace game
