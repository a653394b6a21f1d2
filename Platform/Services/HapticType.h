#pragma once

namespace engine {

// The haptic patterns a phone plays: three notification kinds, a selection tick and three
// impact strengths.
enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

}  // namespace engine
