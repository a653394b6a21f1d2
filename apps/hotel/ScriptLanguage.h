#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hotel {

class ScriptPlayer;
struct ScriptCommand;

// What a command's begin or poll comes to.
enum class ScriptOutcome { Done, Waiting, Failed, Quit };

// What the reader accepts for an argument, and the value it keeps of it.
enum class ArgumentKind {
    Text,             // any word, kept as it stands
    Scene,            // a scene's name, which the build list must hold
    Key,              // a key's name, kept as its key code
    Axis,             // "Horizontal" or "Vertical"
    Float,            // a number a float holds, kept as that float
    Seconds,          // a finite number, not negative, kept as a double
    Frames,           // a whole number from 0 to the largest int
    Active,           // "true" or "false", kept as a bool
    PreferenceType,   // "int", "float" or "string"
    PreferenceValue,  // a value its preference type (the argument before) holds: an int, a float or a text
};

struct ArgumentDescription {
    std::string_view name;  // as the usage writes it
    ArgumentKind kind;
    bool optional = false;  // only the last ones
};

// One command of the script language: the reader checks its arguments and keeps their values,
// the player runs it, and the help and the README's table describe it, all from this.
struct CommandDescription {
    // Runs when the command's turn comes. Waiting: its poll runs from the next frame on; Done: it
    // is done, or, with a poll, goes on to its poll in the same frame.
    using Begin = ScriptOutcome (ScriptPlayer::*)(const ScriptCommand&);
    // Runs until the command is done; `due` once its seconds have run out.
    using Poll = ScriptOutcome (ScriptPlayer::*)(const ScriptCommand&, bool due);

    std::string_view name;
    std::vector<ArgumentDescription> arguments;
    // The argument that gives the seconds a poll runs at most (a duration or a time-out), and
    // what they are when it is optional and left out.
    std::optional<std::size_t> seconds;
    double defaultSeconds = 0.0;
    // What it does, as the README says it (code in backticks).
    std::string help;
    Begin begin = nullptr;
    Poll poll = nullptr;

    // "expect-scene NAME [TIMEOUT]"
    std::string Usage() const;
};

class ScriptLanguage {
public:
    static const std::vector<CommandDescription>& Commands();
    static const CommandDescription* Find(std::string_view name);

    // Every command's usage and what it does, for --help.
    static std::string HelpText();
    // The README's table of commands, in Markdown.
    static std::string MarkdownTable();
};

}  // namespace hotel
