/*
 * Flushes PlayerPrefs on pause and on destruction, blocking until the queued saves have been
 * tried.
 */
#include "Prefs/PrefsSystem.h"

#include "Prefs/PlayerPrefs.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(PrefsSystem, SystemOrder::Prefs);

PrefsSystem::~PrefsSystem() { PlayerPrefs::Flush(); }

void PrefsSystem::OnApplicationPause(bool paused) {
    if (paused) PlayerPrefs::Flush();
}

}  // namespace engine
