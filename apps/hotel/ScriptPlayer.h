#pragma once

#include <optional>
#include <string>

#include "hotel/Script.h"

namespace hotel {

// Plays a script against the running game: before each frame it runs every command it can and
// stops at the first one that has to wait (a wait, a hold, an expectation not yet met).
class ScriptPlayer {
public:
    enum class Status { Running, Finished, Failed, Quit };

    explicit ScriptPlayer(Script script) : script_(std::move(script)) {}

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

    Script script_;
    size_t next_ = 0;
    std::optional<Wait> wait_;
    size_t logCursor_ = 0;
    double dragStart_ = 0.0;
    std::string failure_;
};

}  // namespace hotel
