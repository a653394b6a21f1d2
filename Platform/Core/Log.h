#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

struct LogLine {
    LogType type;
    std::string text;
};

// The engine log. Every line goes to each open sink: standard error, an optional file and an
// optional in-memory capture that tests read. The global switch silences all of them at once.
// Any thread may log; lines are written whole, and each stays one line whatever it holds
// (LogText), so a value from outside cannot forge a line of its own.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogType type, std::string_view text);

    static bool logEnabled();
    static void SetLogEnabled(bool enabled);

    static void SetStandardErrorSink(bool on);
    // Starts the file afresh: it holds the lines from here on.
    static bool OpenFileSink(const std::string& path);
    static void CloseFileSink();

    static void StartCapture();
    static void StopCapture();
    // Copies, since service threads may log while the main thread reads.
    static std::vector<LogLine> Captured();
    static std::vector<LogLine> CapturedSince(size_t index);
    static bool CapturedContains(std::string_view text);
    static void ClearCapture();
    // The captured lines, which the capture then forgets: a reader that keeps what it needs
    // holds the capture to the lines of the moment.
    static std::vector<LogLine> TakeCaptured();

    // Resets the switch and the capture; sinks stay as the runner opened them.
    static void Reset();
};

}  // namespace engine
