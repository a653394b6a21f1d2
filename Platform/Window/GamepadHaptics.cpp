/*
 * Translates each haptic type into two motor strengths and a duration, and sends them to the
 * controller that is open at that moment.
 */
#include "Window/GamepadHaptics.h"

#include <cstdint>

#include "Window/DeviceInput.h"

namespace engine {

GamepadHaptics::Rumble GamepadHaptics::For(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {0.0f, 0.25f, 20};
        case HapticType::Success:
            return {0.3f, 0.5f, 120};
        case HapticType::Warning:
            return {0.5f, 0.6f, 180};
        case HapticType::Failure:
            return {0.8f, 0.8f, 260};
        case HapticType::LightImpact:
            return {0.25f, 0.0f, 40};
        case HapticType::MediumImpact:
            return {0.5f, 0.2f, 70};
        case HapticType::HeavyImpact:
            return {1.0f, 0.5f, 110};
    }
    // A value outside the enumerators gives zero strength for zero milliseconds.
    return {};
}

void GamepadHaptics::Play(HapticType type) {
    // The controller is asked for on each call rather than kept, because the pointer can be null
    // or change between calls.
    SDL_GameController* controller = devices_.controller();
    if (!controller || !SDL_GameControllerHasRumble(controller)) return;
    const Rumble r = For(type);
    // SDL takes 16-bit strengths, so 0.5 becomes 32767 and 1.0 becomes 65535. The table must stay
    // within 0 to 1 for the conversion to fit.
    SDL_GameControllerRumble(controller, std::uint16_t(r.low * 65535.0f), std::uint16_t(r.high * 65535.0f),
                             std::uint32_t(r.milliseconds));
}

}  // namespace engine
