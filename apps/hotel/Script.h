#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Core/Math.h"
#include "Input/Input.h"
#include "hotel/ScriptLanguage.h"

namespace hotel {

// An argument's value as the reader kept it: a text, a float (a position, a turn, a float
// preference), a double (seconds), an int (frames, an int preference), a bool or a key.
using ScriptValue = std::variant<std::string, float, double, int, bool, engine::KeyCode>;

// A command read and checked once: its values are what the player uses, never read again.
struct ScriptCommand {
    int line = 0;
    const CommandDescription* description = nullptr;
    std::vector<ScriptValue> arguments;
    // What the description's seconds argument says, or its default.
    double seconds = 0.0;

    std::string_view name() const { return description->name; }
    const std::string& Text(std::size_t i) const { return std::get<std::string>(arguments[i]); }
    float Float(std::size_t i) const { return std::get<float>(arguments[i]); }
    double Seconds(std::size_t i) const { return std::get<double>(arguments[i]); }
    int Whole(std::size_t i) const { return std::get<int>(arguments[i]); }
    bool Active(std::size_t i) const { return std::get<bool>(arguments[i]); }
    engine::KeyCode Key(std::size_t i) const { return std::get<engine::KeyCode>(arguments[i]); }
    engine::Vector2 Point2(std::size_t first) const { return {Float(first), Float(first + 1)}; }
    engine::Vector3 Point3(std::size_t first) const { return {Float(first), Float(first + 1), Float(first + 2)}; }
};

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

// A text of timed inputs and checks, one command a line, '#' starting a comment and an
// argument with blanks written in double quotes (inside them, \" is a quote and \\ a backslash). Parsing checks every
// command and its arguments, so a bad script is refused before the game starts.
class Script {
public:
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    static Script Parse(const std::string& text, const std::string& file);
    static Script Load(const std::string& path);

    // Refuses a "load-scene" of a name the build list does not hold, naming its line: the load
    // would only log an error and leave the run in the scene it was in.
    void CheckScenes(const std::vector<std::string>& buildList) const;

    std::string file;
    std::vector<ScriptCommand> commands;
};

std::vector<std::string> SplitScriptLine(const std::string& line, int number, const std::string& file);

}  // namespace hotel
