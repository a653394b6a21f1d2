#pragma once

#include <string>
#include <vector>

#include "Core/Event.h"

namespace engine {

// The named quality levels ("qualityLevels" in settings.json, lowest first; "Low" and "High"
// when not given) and the one in use, which starts at "defaultQualityLevel" (else the highest)
// at every boot.
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // An index outside the named levels is clamped into them, with a warning.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // Raised when the level changes, with the new level and whether costly changes (anti-aliasing,
    // for one) should apply at once; the renderer acts on it.
    static Event<int, bool>& levelChanged();
};

}  // namespace engine
