#pragma once

#include "Core/Behaviour.h"

namespace game {

// The second share action: the greeting and the game's page on the other store.
class ShareApp : public engine::Behaviour {
public:
    void Share_App();

    static void Describe(engine::TypeBuilder<ShareApp>& t);
};

}  // namespace game
