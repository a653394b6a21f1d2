#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace hotel {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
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
