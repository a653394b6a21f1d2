#include "hotel/Script.h"

#include <cstdlib>
#include <fstream>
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
        {"load-scene", {1, 1, "load-scene NAME"}},
        {"set-pref", {3, 3, "set-pref KEY int|float|string VALUE"}},
        {"screenshot", {1, 1, "screenshot FILE"}},
        {"quit", {0, 0, "quit"}},
    };
    return commands;
}

bool IsNumber(const std::string& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// Which arguments must be numbers, by command.
std::vector<size_t> NumericArguments(const std::string& name, size_t count) {
    if (name == "wait" || name == "frames") return {0};
    if (name == "hold") return {1};
    if (name == "axis") return {1, 2};
    if (name == "look") return {0, 1};
    if (name == "touch-drag") return {0, 1, 2, 3, 4};
    if (name == "teleport" || name == "face") return {0, 1, 2};
    if ((name == "expect-scene" || name == "expect-log") && count == 2) return {1};
    if (name == "expect-active" && count == 3) return {2};
    return {};
}

void Check(const ScriptCommand& c, const std::string& file) {
    auto fail = [&](const std::string& problem) {
        throw ScriptError(file + ":" + std::to_string(c.line) + ": " + problem);
    };
    auto it = Commands().find(c.name);
    if (it == Commands().end()) fail("unknown command \"" + c.name + "\"");
    const Arity& arity = it->second;
    if (c.args.size() < arity.min || c.args.size() > arity.max) fail(std::string("usage: ") + arity.usage);
    for (size_t i : NumericArguments(c.name, c.args.size())) {
        if (!IsNumber(c.args[i])) fail("\"" + c.args[i] + "\" is not a number (usage: " + arity.usage + ")");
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
    if (c.name == "set-pref" && c.args[1] != "string" && !IsNumber(c.args[2])) {
        fail("\"" + c.args[2] + "\" is not a number");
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

Script Script::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError(path + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path);
}

}  // namespace hotel
