#include "hotel/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "Input/Input.h"

namespace hotel {
namespace {

struct Arity {
    size_t min;
    size_t max;
    const char* usage;
};

const std::map<std::string, Arity>& Commands() {
    static const std::map<std::string, Arity> commands = {
        {"wait", {1, 1, "wait SECONDS"}},
        {"frames", {1, 1, "frames N"}},
        {"press", {1, 1, "press KEY"}},
        {"hold", {2, 2, "hold KEY SECONDS"}},
        {"axis", {3, 3, "axis NAME VALUE SECONDS"}},
        {"look", {2, 2, "look DX DY"}},
        {"touch-drag", {5, 5, "touch-drag X1 Y1 X2 Y2 SECONDS"}},
        {"click", {1, 1, "click OBJECT-PATH"}},
        {"teleport", {3, 3, "teleport X Y Z"}},
        {"face", {3, 3, "face X Y Z"}},
        {"expect-scene", {1, 2, "expect-scene NAME [TIMEOUT]"}},
        {"expect-log", {1, 2, "expect-log TEXT [TIMEOUT]"}},
        {"expect-active", {2, 3, "expect-active OBJECT-PATH true|false [TIMEOUT]"}},
        {"expect-text", {2, 3, "expect-text OBJECT-PATH TEXT [TIMEOUT]"}},
        {"walk-to", {3, 4, "walk-to X Y Z [TIMEOUT]"}},
        {"load-scene", {1, 1, "load-scene NAME"}},
        {"set-pref", {3, 3, "set-pref KEY int|float|string VALUE"}},
        {"screenshot", {1, 1, "screenshot FILE"}},
        {"quit", {0, 0, "quit"}},
    };
    return commands;
}

enum class NumberKind { Float, Seconds, Frames };

// A number that stays finite as the float it becomes (a position, an axis, a turn); a duration,
// kept as a double, is finite and not negative (nan or inf would wait for ever).
bool IsNumber(const std::string& text, NumberKind kind) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || !end || *end != '\0' || !std::isfinite(value)) return false;
    if (kind == NumberKind::Float) return std::fabs(value) <= double(std::numeric_limits<float>::max());
    return value >= 0.0;
}

template <class I>
bool IsWholeNumber(const std::string& text, I low, I high) {
    long long value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    return !text.empty() && error == std::errc() && end == last && value >= low && value <= high;
}

bool Fits(const std::string& text, NumberKind kind) {
    if (kind == NumberKind::Frames) return IsWholeNumber(text, 0, std::numeric_limits<int>::max());
    return IsNumber(text, kind);
}

// Which arguments must be numbers, and of which kind, by command.
std::vector<std::pair<size_t, NumberKind>> NumericArguments(const std::string& name, size_t count) {
    using enum NumberKind;
    if (name == "wait") return {{0, Seconds}};
    if (name == "frames") return {{0, Frames}};
    if (name == "hold") return {{1, Seconds}};
    if (name == "axis") return {{1, Float}, {2, Seconds}};
    if (name == "look") return {{0, Float}, {1, Float}};
    if (name == "touch-drag") return {{0, Float}, {1, Float}, {2, Float}, {3, Float}, {4, Seconds}};
    if (name == "teleport" || name == "face") return {{0, Float}, {1, Float}, {2, Float}};
    if ((name == "expect-scene" || name == "expect-log") && count == 2) return {{1, Seconds}};
    if ((name == "expect-active" || name == "expect-text") && count == 3) return {{2, Seconds}};
    if (name == "walk-to" && count == 4) return {{0, Float}, {1, Float}, {2, Float}, {3, Seconds}};
    if (name == "walk-to") return {{0, Float}, {1, Float}, {2, Float}};
    return {};
}

// A preference value as its type holds it: an int in range, a float that stays finite.
bool FitsPreference(const std::string& type, const std::string& value) {
    if (type == "int") return IsWholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (type == "float") return IsNumber(value, NumberKind::Float);
    return true;
}

const char* KindText(NumberKind kind) {
    switch (kind) {
        case NumberKind::Float:
            return "a number a float holds";
        case NumberKind::Seconds:
            return "a number of seconds, not negative";
        case NumberKind::Frames:
            return "a whole number of frames";
    }
    return "a number";
}

void Check(const ScriptCommand& c, const std::string& file) {
    auto fail = [&](const std::string& problem) {
        throw ScriptError(file + ":" + std::to_string(c.line) + ": " + problem);
    };
    auto it = Commands().find(c.name);
    if (it == Commands().end()) fail("unknown command \"" + c.name + "\"");
    const Arity& arity = it->second;
    if (c.args.size() < arity.min || c.args.size() > arity.max) fail(std::string("usage: ") + arity.usage);
    for (const auto& [i, kind] : NumericArguments(c.name, c.args.size())) {
        if (!Fits(c.args[i], kind)) {
            fail("\"" + c.args[i] + "\" is not " + KindText(kind) + " (usage: " + arity.usage + ")");
        }
    }
    if ((c.name == "press" || c.name == "hold") && !engine::KeyCodeFromName(c.args[0])) {
        fail("unknown key \"" + c.args[0] + "\"");
    }
    if (c.name == "axis" && c.args[0] != "Horizontal" && c.args[0] != "Vertical") {
        fail("unknown axis \"" + c.args[0] + "\"");
    }
    if (c.name == "expect-active" && c.args[1] != "true" && c.args[1] != "false") {
        fail("an object is expected active \"true\" or \"false\"");
    }
    if (c.name == "set-pref" && c.args[1] != "int" && c.args[1] != "float" && c.args[1] != "string") {
        fail("a preference is int, float or string");
    }
    if (c.name == "set-pref" && !FitsPreference(c.args[1], c.args[2])) {
        fail("\"" + c.args[2] + "\" is not " + (c.args[1] == "int" ? "a whole number an int holds" : "a finite float"));
    }
}

}  // namespace

std::vector<std::string> SplitScriptLine(const std::string& line, int number, const std::string& file) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    bool escaped = false;
    for (char ch : line) {
        if (quoted) {
            if (escaped) {
                word += ch;
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                quoted = false;
            } else {
                word += ch;
            }
            continue;
        }
        if (ch == '#') break;
        if (ch == '"') {
            quoted = true;
            inWord = true;
            continue;
        }
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        word += ch;
        inWord = true;
    }
    if (quoted) throw ScriptError(file + ":" + std::to_string(number) + ": a quote is not closed");
    if (inWord) words.push_back(word);
    return words;
}

Script Script::Parse(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words = SplitScriptLine(line, number, file);
        if (words.empty()) continue;
        ScriptCommand command{number, words[0], {words.begin() + 1, words.end()}};
        Check(command, file);
        script.commands.push_back(std::move(command));
    }
    return script;
}

void Script::CheckScenes(const std::vector<std::string>& buildList) const {
    for (const ScriptCommand& c : commands) {
        if (c.name != "load-scene" || std::find(buildList.begin(), buildList.end(), c.args[0]) != buildList.end()) {
            continue;
        }
        throw ScriptError(file + ":" + std::to_string(c.line) + ": the scene \"" + c.args[0] +
                          "\" is not in the build list");
    }
}

Script Script::Load(const std::string& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        throw ScriptError(path + ": not a file");
    }
    const std::string tooLarge =
        path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes, the most a script holds";
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > kMaxFileBytes) {
        throw ScriptError(tooLarge);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot be read");
    // One byte more than a script may hold tells a file that grew since its size was read.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (text.size() > kMaxFileBytes) throw ScriptError(tooLarge);
    return Parse(text, path);
}

}  // namespace hotel
