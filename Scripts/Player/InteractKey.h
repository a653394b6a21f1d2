#pragma once

#include "Core/Behaviour.h"

namespace game {

// The interact button (E) or, with `space`, the next-line button (Space). While a next-line
// button is enabled the rest of the on-screen controls are hidden.
class InteractKey : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<InteractKey>& t);

private:
    void OnClick() const;

    bool space = false;
};

}  // namespace game
