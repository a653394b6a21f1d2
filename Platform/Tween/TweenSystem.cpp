/*
 * Keeps tweens alive while they run and drops the finished ones after each pass.
 */
#include "Tween/TweenSystem.h"

#include <utility>

namespace engine {

ENGINE_REGISTER_SYSTEM(TweenSystem, SystemOrder::Tween);

TweenSystem* TweenSystem::Current() { return Systems::Get<TweenSystem>(); }

void TweenSystem::Add(std::shared_ptr<TweenState> tween) { tweens_.push_back(std::move(tween)); }

void TweenSystem::OnAfterRoutines() {
    // Walks a copy, because a tween's callback may call Add(), which can reallocate tweens_ in the
    // middle of the loop.
    const auto snapshot = tweens_;
    for (const auto& tween : snapshot) tween->Advance();
    std::erase_if(tweens_, [](const auto& tween) { return tween->finished(); });
}

}  // namespace engine
