#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "hotel/Script.h"

namespace hotel {

// Plays a script against the running game: before each frame it runs every command it can and
// stops at the first one that has to wait (a wait, a hold, an expectation not yet met). It takes
// the lines the log captures as they come and keeps only those an expect-log still to come can
// match, so a long run holds no more of its log than that.
class ScriptPlayer {
public:
    enum class Status { Running, Finished, Failed, Quit };

    // Writes the frame shown last as a PNG; false (the reason in the log) when it cannot.
    using Screenshooter = std::function<bool(const std::string& path)>;

    explicit ScriptPlayer(Script script);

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
    void TakeLogLines();
    bool Matters(const std::string& line) const;
    bool LogSeen(const std::string& text);
    void Passed(const ScriptCommand& c);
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
    // The texts of the expect-log commands not yet passed, each with how many there are.
    std::unordered_map<std::string, int> logTexts_;
    std::deque<std::string> logLines_;
    double dragStart_ = 0.0;
    std::string failure_;
    Screenshooter screenshooter_;
};

}  // namespace hotel
