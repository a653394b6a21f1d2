#pragma once

#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "UI/Text.h"

namespace game {

// The fifth night's onion counter and its label.
class OnionManager : public engine::Behaviour {
public:
    // Onions still to collect; 40 again whenever a counter starts.
    static inline engine::Static<int> OnionLeft{40};
    // Every onion has been collected at least once in this run; never cleared.
    static inline engine::Static<bool> DoneOnions{false};

    engine::Ref<engine::Text> OLText;

    void Start() override;
    void Update() override;
    void DisplayO(int timeToDisplay);

    static void Describe(engine::TypeBuilder<OnionManager>& t);
};

}  // namespace game
