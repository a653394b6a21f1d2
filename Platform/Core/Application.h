#pragma once

#include <string>
#include <vector>

#include "Core/Json.h"

namespace engine {

// The running application: its build settings, the frame-rate target, the quit request, links
// opened for the player and the platform's pause notification.
class Application {
public:
    // The frame rate the loop aims at; -1 means the platform's default.
    static inline int targetFrameRate = -1;
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    // Runs at every boot, before the assets folder is known: the build settings are read on
    // their first use after it.
    static void Reset();

    // From settings.json in the assets folder; a missing or broken file or field gives a default
    // and a warning.
    static const std::string& identifier();
    static const std::string& productName();
    static const std::string& version();
    // The whole settings file, an empty object when it is missing or broken.
    static const Json& buildSettings();

    // Opens an http or https link in the system's browser; anything else is refused with a
    // warning. Every link opened is kept, in order, in openedURLs.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    // The desktop opener starts xdg-open (never through a shell). It is on at boot only for a
    // run on the wall clock; headless runs and tests only record the links.
    static void SetDesktopOpener(bool on);

    // The platform going to the background (true) or coming back (false): OnApplicationPause on
    // every enabled behaviour of an active object.
    static void NotifyPause(bool paused);

private:
    static inline bool quitRequested_ = false;
};

}  // namespace engine
