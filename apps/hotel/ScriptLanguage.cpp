/*
 * Defines the script commands in one static table and derives the rest from it: lookup by name,
 * the usage line in error messages, the plain help text and a Markdown table. An entry gives the
 * arguments with their kinds, which the script reader checks words against, and the ScriptPlayer
 * members that carry the command out. Help is written with Markdown backticks, which the table
 * keeps and the plain help removes before wrapping.
 */
#include "hotel/ScriptLanguage.h"

#include <algorithm>
#include <cstddef>

#include "Input/Input.h"
#include "hotel/ScriptPlayer.h"

namespace hotel {
namespace {

// The help of walk-to states this default in words, so the two have to change together.
constexpr double kWalkTimeout = 10.0;

// Every key a script may name, as the README lists them.
std::string KeyNames() {
    std::string names;
    // Walks the enumerators between None and Count, both left out. This needs their values to
    // follow each other without gaps.
    for (int key = int(engine::KeyCode::None) + 1; key < int(engine::KeyCode::Count); ++key) {
        names += std::string(names.empty() ? "" : ", ") + "`" + engine::KeyCodeName(engine::KeyCode(key)) + "`";
    }
    return names;
}

// A description's text without its Markdown.
std::string Plain(std::string_view help) {
    std::string text(help);
    std::erase(text, '`');
    return text;
}

// Breaks a text into lines of at most `width` characters, each after `indent` blanks but the first.
std::string Wrapped(const std::string& text, std::size_t indent, std::size_t width) {
    std::string out;
    std::size_t column = indent;
    std::size_t at = 0;
    // The first line gets no indent from here: the caller has already written up to that column,
    // which is why counting starts at indent and not at zero.
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        at = blank == std::string::npos ? text.size() : blank + 1;
        // The 1 is the blank before the word. With a width of 100, a line at column 95 still takes
        // a word of 4 characters but not one of 5. A word at the start of a line never breaks it,
        // so one too long for the width runs over instead of leaving an empty line.
        if (column > indent && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out;
}

}  // namespace

// Puts optional arguments in brackets, as in "walk-to X Y Z [TIMEOUT]".
std::string CommandDescription::Usage() const {
    std::string usage(name);
    for (const ArgumentDescription& a : arguments) {
        usage += std::string(" ") + (a.optional ? "[" : "") + std::string(a.name) + (a.optional ? "]" : "");
    }
    return usage;
}

// After the arguments an entry gives the position of its seconds argument, counted from zero, or
// {} when it has none, and then the seconds used when that argument is left out. The two last
// items are ScriptPlayer members, of which one may be null: "press" has just the first, "wait"
// just the second, and "hold" both. The position has to move with the arguments: for "touch-drag"
// it is 4, after the four coordinates.
const std::vector<CommandDescription>& ScriptLanguage::Commands() {
    using enum ArgumentKind;
    using P = ScriptPlayer;
    // Gives the bare flag a readable name in the argument lists below; arguments without it are
    // required.
    constexpr bool optional = true;
    // Built once, on the first call. Each parsed command keeps a pointer to its entry, so the
    // table must stay constant and in place.
    static const std::vector<CommandDescription> commands = {
        {"wait", {{"SECONDS", Seconds}}, 0, 0.0, "lets the game run for that many seconds", nullptr, &P::PollWait},
        {"frames", {{"N", Frames}}, {}, 0.0, "lets the game run N frames", &P::BeginFrames, &P::PollFrames},
        {"press", {{"KEY", Key}}, {}, 0.0, "presses a key for one frame (" + KeyNames() + ")", &P::Press, nullptr},
        {"hold", {{"KEY", Key}, {"SECONDS", Seconds}}, 1, 0.0, "holds a key down", &P::Hold, &P::PollHold},
        {"axis",
         {{"NAME", Axis}, {"VALUE", Float}, {"SECONDS", Seconds}},
         2,
         0.0,
         "holds the axis `Horizontal` or `Vertical` at a value",
         &P::HoldAxis,
         &P::PollAxis},
        {"look",
         {{"DX", Float}, {"DY", Float}},
         {},
         0.0,
         "turns the view for one frame, as a captured mouse does (mouse look)",
         &P::Look,
         nullptr},
        {"touch-drag",
         {{"X1", Float}, {"Y1", Float}, {"X2", Float}, {"Y2", Float}, {"SECONDS", Seconds}},
         4,
         0.0,
         "drags a finger across the screen (pixels, origin bottom left)",
         &P::BeginDrag,
         &P::PollDrag},
        {"click",
         {{"OBJECT-PATH", Text}},
         {},
         0.0,
         "presses and releases at the centre of a user-interface object (`Canvas/Menu/NewGame`)",
         &P::Click,
         nullptr},
        {"teleport",
         {{"X", Float}, {"Y", Float}, {"Z", Float}},
         {},
         0.0,
         "puts the object tagged `Player` there",
         &P::Teleport,
         nullptr},
        {"face",
         {{"X", Float}, {"Y", Float}, {"Z", Float}},
         {},
         0.0,
         "turns the view towards a point: the body about the vertical, the camera up or down",
         &P::Face,
         nullptr},
        {"walk-to",
         {{"X", Float}, {"Y", Float}, {"Z", Float}, {"TIMEOUT", Seconds, optional}},
         3,
         kWalkTimeout,
         "walks as a player would: turns the guest towards the point and holds the stick forward until the guest "
         "stands within 0.6 m of it horizontally; fails when TIMEOUT seconds (default 10) run out first, so a wall "
         "in the way is a failure, not a teleport",
         nullptr,
         &P::PollWalk},
        {"expect-scene",
         {{"NAME", Text}, {"TIMEOUT", Seconds, optional}},
         1,
         0.0,
         "fails unless the active scene is NAME within TIMEOUT seconds (default: now)",
         nullptr,
         &P::PollScene},
        {"expect-log",
         {{"TEXT", Text}, {"TIMEOUT", Seconds, optional}},
         1,
         0.0,
         "fails unless a log line containing TEXT appears (after the previous match) within TIMEOUT seconds",
         nullptr,
         &P::PollLog},
        {"expect-active",
         {{"OBJECT-PATH", Text}, {"true|false", Active}, {"TIMEOUT", Seconds, optional}},
         2,
         0.0,
         "fails unless the object (path from a scene root, as for `click`) is active in the hierarchy, or "
         "inactive, within TIMEOUT seconds (default: now)",
         nullptr,
         &P::PollActive},
        {"expect-text",
         {{"OBJECT-PATH", Text}, {"TEXT", Text}, {"TIMEOUT", Seconds, optional}},
         2,
         0.0,
         "fails unless the text label at that path (as for `click`, inside placed or instantiated templates too) "
         "is active and enabled and shows a text containing TEXT within TIMEOUT seconds (default: now)",
         nullptr,
         &P::PollText},
        {"load-scene",
         {{"NAME", Scene}},
         {},
         0.0,
         "loads a scene directly; a name the build list does not hold makes the script bad",
         &P::LoadScene,
         nullptr},
        {"set-pref",
         {{"KEY", Text}, {"int|float|string", PreferenceType}, {"VALUE", PreferenceValue}},
         {},
         0.0,
         "writes a preference and saves the store",
         &P::SetPref,
         nullptr},
        {"screenshot",
         {{"FILE", Text}},
         {},
         0.0,
         "writes the frame shown last as a PNG (a run with a window or `--screenshot` only)",
         &P::Screenshot,
         nullptr},
        {"quit", {}, {}, 0.0, "ends the run", &P::Quit, nullptr},
    };
    return commands;
}

// Matches the exact name, including case, and returns null for an unknown one, which the script
// reader turns into an error with the line number.
const CommandDescription* ScriptLanguage::Find(std::string_view name) {
    const std::vector<CommandDescription>& commands = Commands();
    const auto it =
        std::find_if(commands.begin(), commands.end(), [name](const CommandDescription& c) { return c.name == name; });
    return it == commands.end() ? nullptr : &*it;
}

std::string ScriptLanguage::HelpText() {
    constexpr std::size_t kUsageColumn = 34;
    constexpr std::size_t kWidth = 100;
    std::string text;
    for (const CommandDescription& c : Commands()) {
        std::string line = "  ";
        line += c.Usage();
        // Leaves at least two blanks before the help. "  touch-drag X1 Y1 X2 Y2 SECONDS" is 32
        // characters long and just fits before column 34; the longer usage of "expect-text" stands
        // alone, with its help starting on the next line.
        line += line.size() + 2 <= kUsageColumn ? std::string(kUsageColumn - line.size(), ' ')
                                                : "\n" + std::string(kUsageColumn, ' ');
        // The backticks go before wrapping, so that they don't count towards the width of a line.
        text += line + Wrapped(Plain(c.help), kUsageColumn, kWidth) + "\n";
    }
    return text;
}

std::string ScriptLanguage::MarkdownTable() {
    std::string table = "| command | what it does |\n|---|---|\n";
    for (const CommandDescription& c : Commands()) {
        std::string usage = c.Usage();
        // A bare | would end the table cell, even inside backticks, so "true|false" becomes
        // "true\|false". The search goes on two characters further, past the backslash and the bar
        // it now precedes; starting at the same place would find that bar again and never end.
        for (std::size_t at = usage.find('|'); at != std::string::npos; at = usage.find('|', at + 2)) {
            usage.replace(at, 1, "\\|");
        }
        table += "| `" + usage + "` | " + c.help + " |\n";
    }
    return table;
}

}  // namespace hotel
