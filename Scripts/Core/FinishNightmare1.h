#pragma once

#include "Core/Behaviour.h"

namespace game {

// The end of the first nightmare, bound in its scene data: on to the third night.
class FinishNightmare1 : public engine::Behaviour {
public:
    void FinishNightMare1();

    static void Describe(engine::TypeBuilder<FinishNightmare1>& t);
};

}  // namespace game
