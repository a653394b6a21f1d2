/*
 * Passes haptic requests to the one backend it owns, which each static reset replaces with a fresh
 * headless one.
 */
#include "Services/Haptics.h"

#include "Core/Statics.h"

namespace engine {
namespace {

std::unique_ptr<HapticsBackend>& Backend() {
    static std::unique_ptr<HapticsBackend> backend;
    return backend;
}

}  // namespace

ENGINE_STATIC_RESET([] { Backend() = std::make_unique<HeadlessHaptics>(); });

void Haptics::Play(HapticType type) {
    if (Backend()) Backend()->Play(type);
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) { Backend() = std::move(backend); }

// The cast gives null for another kind of backend or none.
HeadlessHaptics* Haptics::headless() { return dynamic_cast<HeadlessHaptics*>(Backend().get()); }

}  // namespace engine
