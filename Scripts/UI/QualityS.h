#pragma once

#include "Core/Behaviour.h"

namespace game {

// The quality buttons: the level holds for the rest of the run and is not stored.
class QualityS : public engine::Behaviour {
public:
    void High();
    void Low();

    static void Describe(engine::TypeBuilder<QualityS>& t);
};

}  // namespace game
