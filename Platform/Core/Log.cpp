/*
 * Sends log lines to standard error, a file and an in-memory capture, all through Write. The
 * sinks, the switch and the captured lines sit in one shared state behind one mutex, which each
 * public function takes before touching them.
 */
#include "Core/Log.h"

#include <algorithm>
#include <mutex>

#include "Core/LogText.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool toStandardError = true;
    std::FILE* file = nullptr;
    bool capturing = false;
    std::vector<LogLine> captured;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "[warning] ";
        case LogType::Error:
            return "[error] ";
        case LogType::Log:
            break;
    }
    return "";
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogType::Log, text); }
void Debug::LogWarning(std::string_view text) { Write(LogType::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogType::Error, text); }

void Debug::Write(LogType type, std::string_view raw) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    std::string escaped;
    if (!LogText::IsPlain(raw)) escaped = LogText::Escape(raw);
    // An empty `escaped` means the text was plain: text that needs escaping holds at least one
    // character, and its escape is never empty.
    const std::string_view text = escaped.empty() ? raw : std::string_view(escaped);
    // A string_view need not end in a NUL, so the length is passed as the precision.
    if (s.toStandardError) std::fprintf(stderr, "%s%.*s\n", Prefix(type), int(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(type), int(text.size()), text.data());
        // Flushed line by line, so the lines already logged survive a crash of the process.
        std::fflush(s.file);
    }
    // The capture keeps the escaped text without the prefix; the type is stored beside it.
    if (s.capturing) s.captured.push_back({type, std::string(text)});
}

bool Debug::logEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Debug::SetLogEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

void Debug::SetStandardErrorSink(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStandardError = on;
}

bool Debug::OpenFileSink(const std::string& path) {
    // Called before the lock is taken, because it locks the same mutex, which is not recursive.
    CloseFileSink();
    std::lock_guard lock(State().mutex);
    // On failure this is null, which Write takes as no file sink.
    State().file = std::fopen(path.c_str(), "w");
    return State().file != nullptr;
}

void Debug::CloseFileSink() {
    std::lock_guard lock(State().mutex);
    if (!State().file) return;
    std::fclose(State().file);
    State().file = nullptr;
}

void Debug::StartCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = true;
}

void Debug::StopCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = false;
}

std::vector<LogLine> Debug::Captured() { return CapturedSince(0); }

std::vector<LogLine> Debug::CapturedSince(size_t index) {
    std::lock_guard lock(State().mutex);
    const auto& lines = State().captured;
    // An index at or past the end gives an empty list; with 5 lines captured, index 3 gives the
    // last two.
    if (index >= lines.size()) return {};
    return std::vector<LogLine>(lines.begin() + std::ptrdiff_t(index), lines.end());
}

void Debug::ClearCapture() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}

std::vector<LogLine> Debug::TakeCaptured() {
    std::lock_guard lock(State().mutex);
    std::vector<LogLine> taken;
    taken.swap(State().captured);
    return taken;
}

bool Debug::CapturedContains(std::string_view text) {
    std::lock_guard lock(State().mutex);
    const auto& lines = State().captured;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

// Capturing itself goes on if it was on; only the lines are dropped.
void Debug::Reset() {
    std::lock_guard lock(State().mutex);
    State().enabled = true;
    State().captured.clear();
}

}  // namespace engine
