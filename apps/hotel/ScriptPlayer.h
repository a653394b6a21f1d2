#pragma once

#include <functional>
#include <optional>
#include <string>

#include "hotel/Script.h"

namespace hotel {

// Plays a script against the running game: before each frame it runs every command it can and
// stops at the first one that has to wait (a wait, a hold, an expectation not yet met).
class ScriptPlayer {
public:
    enum class Status { Running, Finished, Failed, Quit };

    // Writes the frame shown last as a PNG; false (the reason in the log) when it cannot.
    using Screenshooter = std::function<bool(const std::string& path)>;

    explicit ScriptPlayer(Script script) : script_(std::move(script)) {}

    // Without one, "screenshot" fails: a headless run draws no picture.
    void SetScreenshooter(Screenshooter screenshooter) { screenshooter_ = std::move(screenshooter); }

    const Script& script() const { return script_; }
    Status BeforeFrame();
    const std::string& failure() const { return failure_; }

private:
    enum class Outcome { Done, Waiting, Failed, Quit };
    struct Wait {
        double until = 0.0;
        long frames = 0;
        std::string release;
    };

    Outcome Begin(const ScriptCommand& c);
    Outcome Poll(const ScriptCommand& c);
    Outcome Fail(const ScriptCommand& c, const std::string& problem);
    bool LogSeen(const std::string& text);
    Outcome PollActive(const ScriptCommand& c, bool due);
    Outcome PollText(const ScriptCommand& c, bool due);
    Outcome PollWalk(const ScriptCommand& c, bool due);
    Outcome Teleport(const ScriptCommand& c);
    Outcome Face(const ScriptCommand& c);
    Outcome SetPref(const ScriptCommand& c);
    Outcome Click(const ScriptCommand& c);
    Outcome BeginDrag(const ScriptCommand& c);
    Outcome PollDrag(const ScriptCommand& c);
    Outcome Screenshot(const ScriptCommand& c);

    Script script_;
    size_t next_ = 0;
    std::optional<Wait> wait_;
    size_t logCursor_ = 0;
    double dragStart_ = 0.0;
    std::string failure_;
    Screenshooter screenshooter_;
};

}  // namespace hotel
