#pragma once

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "hotel/Script.h"
#include "hotel/ScriptLanguage.h"

namespace hotel {

// Plays a script against the running game: before each frame it runs every command it can and
// stops at the first one that has to wait (a wait, a hold, an expectation not yet met). It takes
// the lines the log captures as they come and keeps only those an expect-log still to come can
// match, so a long run holds no more of its log than that. What each command does is its
// description's begin and poll (ScriptLanguage).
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
    friend class ScriptLanguage;
    using Outcome = ScriptOutcome;

    Outcome Begin(const ScriptCommand& c);
    Outcome Poll(const ScriptCommand& c);
    Outcome Fail(const ScriptCommand& c, const std::string& problem);
    void TakeLogLines();
    bool Matters(const std::string& line) const;
    bool LogSeen(const std::string& text);
    void Passed(const ScriptCommand& c);
    static bool IsExpectLog(const ScriptCommand& c);

    // The commands, as the table names them.
    Outcome PollWait(const ScriptCommand& c, bool due);
    Outcome BeginFrames(const ScriptCommand& c);
    Outcome PollFrames(const ScriptCommand& c, bool due);
    Outcome Press(const ScriptCommand& c);
    Outcome Hold(const ScriptCommand& c);
    Outcome PollHold(const ScriptCommand& c, bool due);
    Outcome HoldAxis(const ScriptCommand& c);
    Outcome PollAxis(const ScriptCommand& c, bool due);
    Outcome Look(const ScriptCommand& c);
    Outcome BeginDrag(const ScriptCommand& c);
    Outcome PollDrag(const ScriptCommand& c, bool due);
    Outcome Click(const ScriptCommand& c);
    Outcome Teleport(const ScriptCommand& c);
    Outcome Face(const ScriptCommand& c);
    Outcome PollWalk(const ScriptCommand& c, bool due);
    Outcome PollScene(const ScriptCommand& c, bool due);
    Outcome PollLog(const ScriptCommand& c, bool due);
    Outcome PollActive(const ScriptCommand& c, bool due);
    Outcome PollText(const ScriptCommand& c, bool due);
    Outcome LoadScene(const ScriptCommand& c);
    Outcome SetPref(const ScriptCommand& c);
    Outcome Screenshot(const ScriptCommand& c);
    Outcome Quit(const ScriptCommand& c);

    Script script_;
    std::size_t next_ = 0;
    // The command at next_ has begun and polls until it is done.
    bool begun_ = false;
    // When the command's seconds run out, on the real-time clock.
    double until_ = 0.0;
    int framesLeft_ = 0;
    double dragStart_ = 0.0;
    // The texts of the expect-log commands not yet passed, each with how many there are.
    std::unordered_map<std::string, int> logTexts_;
    std::deque<std::string> logLines_;
    std::string failure_;
    Screenshooter screenshooter_;
};

}  // namespace hotel
