#pragma once

#include <vector>

#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "UI/Outline.h"

namespace game {

// The outline highlights of one hint target, switched together. A barred group only remembers
// the states it is asked for and shows them once it is allowed again.
class OutlinedObjects : public engine::Behaviour {
public:
    void SetOutlineActive(bool v);
    void SetCanShowOutlines(bool v);

    void Start() override;

    static void Describe(engine::TypeBuilder<OutlinedObjects>& t);

private:
    std::vector<engine::Ref<engine::Outline>> objects;
    std::vector<bool> activeStates;
    bool canShowOutline = true;
};

}  // namespace game
