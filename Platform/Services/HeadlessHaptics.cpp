/*
 * Appends each haptic request to a list instead of playing it.
 */
#include "Services/HeadlessHaptics.h"

namespace engine {

void HeadlessHaptics::Play(HapticType type) { requests_.push_back(type); }

}  // namespace engine
