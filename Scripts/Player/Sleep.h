#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Holds the asleep flag that the beds wait for; the bed's sleep animation ends with an event
// that calls `sleep`.
class Sleep : public engine::Behaviour {
public:
    static inline engine::Static<bool> SLP{false};

    void Start() override;
    void sleep();

    static void Describe(engine::TypeBuilder<Sleep>& t);
};

}  // namespace game
