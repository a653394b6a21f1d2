#pragma once

#include <memory>
#include <vector>

#include "Core/System.h"
#include "Tween/TweenState.h"

namespace engine {

// Runs every tween once a frame, after routines, in the order they were made. A tween made
// during the pass runs from the next pass on.
class TweenSystem : public System {
public:
    static TweenSystem* Current();

    void Add(std::shared_ptr<TweenState> tween);
    void OnAfterRoutines() override;

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
