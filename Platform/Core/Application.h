#pragma once

#include <string>

namespace engine {

// Application-wide settings and the quit request.
class Application {
public:
    // The frame rate the loop aims at; -1 means the platform's default.
    static inline int targetFrameRate = -1;
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void Reset() {
        targetFrameRate = -1;
        quitRequested_ = false;
    }

private:
    static inline bool quitRequested_ = false;
};

}  // namespace engine
