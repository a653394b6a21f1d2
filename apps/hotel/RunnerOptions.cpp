/*
 * Turns the program's arguments into a RunnerOptions or an error text, and writes the usage and
 * help texts. One static table of option descriptions drives all of it: ParseOptions looks an
 * argument up there and stores its value through the entry's member pointer or reader function,
 * while UsageText and HelpText walk the same table in its order. A new option therefore needs a
 * field in RunnerOptions and a table entry, and parsing and help both follow. Errors travel as
 * texts, where an empty one means success, and parsing stops at the first argument it refuses.
 */
#include "hotel/RunnerOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "hotel/ScriptLanguage.h"

namespace hotel {
namespace {

// Bounds each side separately, and ReadSize quotes it in its message, so a change here shows up in
// the error text too.
constexpr int kMaxSide = 16384;

// The whole text must be the number: strtod stops at the first character it can't use, so "5s"
// leaves end on the "s" and is refused. It also reads "inf" and "nan", and turns "1e999" into
// infinity, which is why the value is tested for being finite.
bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out) && out >= 0.0;
}

// from_chars takes no leading blank or plus sign and reports a number too large for an int as an
// error. A number that reads but is out of range, such as 20000, has already been written to out
// when the function returns false, so out counts only after true.
bool ParseSide(const char* first, const char* last, int& out) {
    const auto [end, error] = std::from_chars(first, last, out);
    return first != last && error == std::errc() && end == last && out > 0 && out <= kMaxSide;
}

// "WxH", both sides whole positive pixel counts.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3" as the
    // height, which ParseSide refuses because it does not reach the end.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    // The width may be stored before the height is refused. ReadSize then returns an error, and
    // the caller must not use the options that come with one.
    return ParseSide(begin, begin + x, width) && ParseSide(begin + x + 1, begin + text.size(), height);
}

// An option sets a flag, keeps its value as a text, or reads its value; the help names the value
// of one that takes one.
struct OptionDescription {
    std::string_view name = {};
    // Empty for a plain flag. ParseOptions decides by this field alone whether to expect a value,
    // so an entry with text or read must fill it in.
    std::string_view value = {};
    std::string_view help = {};
    // Pointers to members rather than to variables, so that the one shared table can write into
    // whichever RunnerOptions is being filled.
    bool RunnerOptions::*flag = nullptr;
    std::string RunnerOptions::*text = nullptr;
    // An error text when the value is refused.
    std::string (*read)(RunnerOptions& o, const std::string& value) = nullptr;
};

std::string ReadSize(RunnerOptions& o, const std::string& value) {
    if (ParseSize(value, o.width, o.height)) return "";
    return "--size needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSide) + " each), not \"" + value + "\"";
}

// The field is an optional and is set only by a good value, so "--seconds 0" stays distinct from
// no limit at all: the frame loop then ends after its first step.
std::string ReadSeconds(RunnerOptions& o, const std::string& value) {
    double seconds = 0.0;
    if (!ParseSeconds(value, seconds)) return "--seconds needs a number of seconds, not \"" + value + "\"";
    o.seconds = seconds;
    return "";
}

// The order of the entries is the order in the usage line and in the help.
const std::vector<OptionDescription>& Options() {
    using O = RunnerOptions;
    // Built on the first call and kept until the program ends, so the pointers FindOption hands
    // out stay valid.
    static const std::vector<OptionDescription> options = {
        {.name = "--headless",
         .help = "no window, on the simulated clock (the default without a display or with a script)",
         .flag = &O::headless},
        {.name = "--window", .help = "a window even with a script, which plays in it as headless", .flag = &O::window},
        {.name = "--fullscreen",
         .help = "the window on the whole screen (F11 or Alt+Enter switches)",
         .flag = &O::fullscreen},
        {.name = "--size",
         .value = "WxH",
         .help = "the screen in pixels, the window's or a headless run's (1280x720)",
         .read = ReadSize},
        {.name = "--screenshot",
         .value = "FILE",
         .help = "writes the last frame of the run as a PNG (drawn offscreen without a display)",
         .text = &O::screenshot},
        {.name = "--script",
         .value = "FILE",
         .help = "plays the script's commands (below) before each frame",
         .text = &O::script},
        {.name = "--seconds", .value = "N", .help = "ends the run after N seconds of game time", .read = ReadSeconds},
        {.name = "--data-dir",
         .value = "DIR",
         .help = "where saves live (else $XDG_DATA_HOME/hotel, else ~/.local/share/hotel)",
         .text = &O::dataDir},
        {.name = "--config-url",
         .value = "URL",
         .help = "the remote configuration's address, in place of the build settings' one",
         .text = &O::configUrl},
        {.name = "--log",
         .value = "FILE",
         .help = "writes the engine log to FILE too, a fresh file each run",
         .text = &O::logFile},
        {.name = "--quiet", .help = "does not copy the engine log to standard error", .flag = &O::quiet},
        {.name = "--assets",
         .value = "DIR",
         .help = "another asset folder (else $HOTEL_ASSETS, ./Assets or the build's)",
         .text = &O::assetsDir},
        {.name = "--narrate",
         .help = "each scene change and each subtitle or caption line to standard output",
         .flag = &O::narrate},
        {.name = "--version", .help = "prints the game's name and version and ends", .flag = &O::version},
        {.name = "--help", .help = "prints this help and ends (also -h)", .flag = &O::help},
    };
    return options;
}

// Matches the full name only, with no shortened forms, and returns null for an unknown one. "-h"
// is handled here and not in the table, so it gets no help line of its own.
const OptionDescription* FindOption(std::string_view name) {
    if (name == "-h") name = "--help";
    const std::vector<OptionDescription>& options = Options();
    const auto it =
        std::find_if(options.begin(), options.end(), [name](const OptionDescription& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

// "--seconds N" after `before`. Appended a piece at a time: GCC 12 takes "literal" + a temporary
// string for an overlapping copy when it inlines it in a Release build (-Wrestrict).
std::string Written(std::string_view before, const OptionDescription& o, std::string_view after = "") {
    std::string text(before);
    text.append(o.name);
    if (!o.value.empty()) text.append(" ").append(o.value);
    return text.append(after);
}

// Keeps at least two blanks between the text and the next column. With column 24, "  --headless"
// is 12 characters long and gets 12 blanks; a text longer than 22 characters stands alone, and
// what follows starts at the column on a new line.
std::string Padded(std::string text, std::size_t column) {
    text += text.size() + 2 <= column ? std::string(column - text.size(), ' ') : "\n" + std::string(column, ' ');
    return text;
}

}  // namespace

std::string UsageText() {
    constexpr std::size_t kWidth = 100;
    const std::string indent(std::string_view("usage: hotel").size(), ' ');
    std::string text = "usage: hotel";
    std::size_t column = text.size();
    for (const OptionDescription& o : Options()) {
        const std::string option = Written(" [", o, "]");
        // An option is never split: if it would pass the width, the whole of it moves to a new
        // line, set under the end of "usage: hotel". The column is counted by hand, so it must be
        // updated wherever text grows.
        if (column + option.size() > kWidth) {
            text += "\n" + indent;
            column = indent.size();
        }
        text += option;
        column += option.size();
    }
    return text + "\n";
}

std::string HelpText() {
    constexpr std::size_t kColumn = 24;
    std::string text = UsageText() +
                       "\nRuns the game: in a window on a display, else headless. A script plays headless unless\n"
                       "--window is given (--headless and --window exclude each other). An option's value follows\n"
                       "it (--seconds 5) or joins it with = (--seconds=5).\n"
                       "\nOptions:\n";
    for (const OptionDescription& o : Options()) {
        const std::string option = Written("  ", o);
        text += Padded(option, kColumn) + std::string(o.help) + "\n";
    }
    text +=
        "\nScript commands (one a line; # starts a comment; an argument with blanks is written in double\n"
        "quotes, inside which \\\" is a quote and \\\\ a backslash):\n";
    text += ScriptLanguage::HelpText();
    text +=
        "\nExit codes:\n"
        "  0  the game quit, the script ended or the seconds ran out\n"
        "  1  a failed expectation or a failed set-pref (the message names the script's line)\n"
        "  2  bad arguments, a bad script, a bad asset (the message names it) or a data folder that another\n"
        "     run holds\n";
    return text;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    RunnerOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // --seconds=5 as --seconds 5.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        // With no equals sign the position is npos, and substr then takes the whole argument as
        // the name.
        const std::string name = arg.substr(0, equals);
        const OptionDescription* option = FindOption(name);
        if (!option) {
            parsed.error = "unknown option \"" + arg + "\"";
            return parsed;
        }
        std::string value;
        // A flag refuses any equals sign, even with nothing after it: "--quiet=" is an error, not
        // a plain "--quiet".
        if (option->value.empty() && equals != std::string::npos) {
            parsed.error = name + " takes no value";
            return parsed;
        }
        if (!option->value.empty()) {
            // The equals sign wins: "--size=" gives an empty value and is refused below instead of
            // taking the next argument. Without it the next argument is the value whatever it
            // starts with, and ++i keeps the loop from reading it again as an option.
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            }
            if (value.empty()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
        }
        if (option->flag) o.*option->flag = true;
        // A repeated option overwrites the earlier value, so the last one given counts.
        if (option->text) o.*option->text = value;
        if (option->read) parsed.error = option->read(o, value);
        if (!parsed.error.empty()) return parsed;
    }
    // These checks wait for the end of the loop so that the order of the arguments does not
    // matter. When several apply, the last message replaces the others: --headless with --window
    // and --fullscreen reports --fullscreen.
    if (o.headless && o.window) parsed.error = "--headless and --window exclude each other";
    if (o.headless && !o.screenshot.empty())
        parsed.error = "--screenshot needs a picture, which --headless does not draw";
    if (o.headless && o.fullscreen) parsed.error = "--fullscreen needs a window, which --headless does not open";
    return parsed;
}

}  // namespace hotel
