#include "Core/Log.h"

#include <algorithm>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    bool toStandardError = true;
    std::FILE* file = nullptr;
    bool capturing = false;
    std::vector<LogLine> captured;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning: return "[warning] ";
        case LogType::Error: return "[error] ";
        case LogType::Log: break;
    }
    return "";
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogType::Log, text); }
void Debug::LogWarning(std::string_view text) { Write(LogType::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogType::Error, text); }

void Debug::Write(LogType type, std::string_view text) {
    LogState& s = State();
    if (!s.enabled) return;
    if (s.toStandardError) std::fprintf(stderr, "%s%.*s\n", Prefix(type), int(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(type), int(text.size()), text.data());
        std::fflush(s.file);
    }
    if (s.capturing) s.captured.push_back({type, std::string(text)});
}

bool Debug::logEnabled() { return State().enabled; }
void Debug::SetLogEnabled(bool enabled) { State().enabled = enabled; }
void Debug::SetStandardErrorSink(bool on) { State().toStandardError = on; }

bool Debug::OpenFileSink(const std::string& path) {
    CloseFileSink();
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Debug::CloseFileSink() {
    if (!State().file) return;
    std::fclose(State().file);
    State().file = nullptr;
}

void Debug::StartCapture() { State().capturing = true; }
void Debug::StopCapture() { State().capturing = false; }
const std::vector<LogLine>& Debug::Captured() { return State().captured; }
void Debug::ClearCapture() { State().captured.clear(); }

bool Debug::CapturedContains(std::string_view text) {
    const auto& lines = State().captured;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

void Debug::Reset() {
    State().enabled = true;
    State().captured.clear();
}

}  // namespace engine
