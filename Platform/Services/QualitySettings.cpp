/*
 * Keeps the quality level names and the current level, read from the build settings on first use.
 * The name and level calls go through Loaded, which fills the state once; levelChanged uses the
 * state directly, so subscribing reads no settings.
 */
#include "Services/QualitySettings.h"

#include <algorithm>

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Statics.h"

namespace engine {
namespace {

struct Quality {
    bool loaded = false;
    std::vector<std::string> names;
    int level = 0;
    Event<int, bool> changed;
};

Quality& State() {
    static Quality quality;
    return quality;
}

bool IsName(const Json& j) { return j.is_string() && !j.get_ref<const std::string&>().empty(); }

// A missing key falls back silently, a malformed one with a warning. The result is never empty,
// which the default level and the clamp in SetQualityLevel rely on.
std::vector<std::string> ReadNames(const Json& settings) {
    std::vector<std::string> fallback = {"Low", "High"};
    const auto it = settings.find("qualityLevels");
    if (it == settings.end()) return fallback;
    if (!it->is_array() || it->empty() || !std::all_of(it->begin(), it->end(), IsName)) {
        Debug::LogWarning("QualitySettings: \"qualityLevels\" is not a list of names; using Low and High");
        return fallback;
    }
    return it->get<std::vector<std::string>>();
}

int ReadDefaultLevel(const Json& settings, int count) {
    const auto it = settings.find("defaultQualityLevel");
    if (it == settings.end()) return count - 1;
    // Compared as long long, so a huge number is not cut down to a valid int first. With three
    // levels 0 to 2 pass, while 3 warns and gives 2.
    if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < count) return it->get<int>();
    Debug::LogWarning("QualitySettings: \"defaultQualityLevel\" names no level; starting at the highest");
    return count - 1;
}

Quality& Loaded() {
    Quality& q = State();
    if (q.loaded) return q;
    q.loaded = true;
    const Json& settings = Application::buildSettings();
    q.names = ReadNames(settings);
    q.level = ReadDefaultLevel(settings, int(q.names.size()));
    return q;
}

}  // namespace

// Drops the listeners too, and the next use reads the settings again.
ENGINE_STATIC_RESET([] { State() = Quality{}; });

const std::vector<std::string>& QualitySettings::names() { return Loaded().names; }

int QualitySettings::GetQualityLevel() { return Loaded().level; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    Quality& q = Loaded();
    const int last = int(q.names.size()) - 1;
    if (index < 0 || index > last) {
        Debug::LogWarning("QualitySettings: there is no quality level " + std::to_string(index) +
                          "; using the nearest one");
        // With two levels, 7 becomes 1; if 1 is already in use, no event follows.
        index = std::clamp(index, 0, last);
    }
    if (index == q.level) return;
    // Stored before the event, so listeners read the new level, and one that sets the same level
    // again returns above.
    q.level = index;
    q.changed.Invoke(index, applyExpensiveChanges);
}

Event<int, bool>& QualitySettings::levelChanged() { return State().changed; }

}  // namespace engine
