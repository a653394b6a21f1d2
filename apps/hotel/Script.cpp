/*
 * Reads a script into commands whose arguments are already converted to their types, and throws a
 * ScriptError at the first line it can't accept. Load checks and reads the file, Parse takes it
 * line by line, SplitScriptLine cuts a line into words, and Read matches the words with the
 * command's description from ScriptLanguage. CheckScenes is a separate, later step because it
 * needs the build list. The commands keep pointers into the description table, which lives as long
 * as the program.
 */
#include "hotel/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "Input/Input.h"

namespace hotel {
namespace {

// A number that stays finite as the float it becomes (a position, an axis, a turn); a duration,
// kept as a double, is finite and not negative (nan or inf would wait for ever).
std::optional<double> FiniteNumber(const std::string& text) {
    // strtod turns "1e999" into infinity and accepts "nan", so both get past the end check and are
    // stopped by isfinite. The sign is left to the caller.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || !end || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The range is tested while the value is still a double, because converting one that a float can't
// hold is undefined. For example, 1e39 is a fine double but is refused here.
std::optional<float> FloatNumber(const std::string& text) {
    const std::optional<double> value = FiniteNumber(text);
    if (!value || std::fabs(*value) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return float(*value);
}

// Reads into a wider type first, so 3000000000 is read correctly and then refused by the range
// test. The caller picks the lower bound: zero for frames, the smallest int for a preference.
std::optional<int> WholeNumber(const std::string& text, int low) {
    long long value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    if (value < low || value > std::numeric_limits<int>::max()) return std::nullopt;
    return int(value);
}

// Picks the arguments checked in the first pass over a line. A preference's value is left out
// although it may be a number, because it can be read only once its type has been checked.
bool IsNumber(ArgumentKind kind) {
    return kind == ArgumentKind::Float || kind == ArgumentKind::Seconds || kind == ArgumentKind::Frames;
}

const char* NumberText(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::Float:
            return "a number a float holds";
        case ArgumentKind::Seconds:
            return "a number of seconds, not negative";
        case ArgumentKind::Frames:
            return "a whole number of frames";
        default:
            return "a number";
    }
}

// The value an argument keeps, or nothing when its word is not of its kind. A preference's
// value reads as the type named before it.
std::optional<ScriptValue> Read(ArgumentKind kind, const std::string& word, const std::string& before) {
    using enum ArgumentKind;
    // The type returned in each case decides which alternative the variant holds, and the getters
    // of ScriptCommand ask for exactly that one. Returning a double for a Float argument would
    // compile, but Float() would then throw when the command is played.
    switch (kind) {
        case Text:
        case Scene:
            return word;
        case Key:
            if (const std::optional<engine::KeyCode> key = engine::KeyCodeFromName(word)) return *key;
            return std::nullopt;
        case Axis:
            if (word == "Horizontal" || word == "Vertical") return word;
            return std::nullopt;
        case Float:
            if (const std::optional<float> value = FloatNumber(word)) return *value;
            return std::nullopt;
        case Seconds:
            if (const std::optional<double> value = FiniteNumber(word); value && *value >= 0.0) return *value;
            return std::nullopt;
        case Frames:
            if (const std::optional<int> value = WholeNumber(word, 0)) return *value;
            return std::nullopt;
        case Active:
            if (word == "true" || word == "false") return word == "true";
            return std::nullopt;
        case PreferenceType:
            if (word == "int" || word == "float" || word == "string") return word;
            return std::nullopt;
        case PreferenceValue:
            // Here before is one of the three type names: the type stands earlier on the line and
            // is checked in the same pass, so a wrong one has already thrown. What remains after
            // "string" and "float" is "int".
            if (before == "string") return word;
            if (before == "float") return Read(Float, word, "");
            if (const std::optional<int> value = WholeNumber(word, std::numeric_limits<int>::min())) return *value;
            return std::nullopt;
    }
    return std::nullopt;
}

// Called only after Read has refused the word. Kinds with a fixed set of words get a message of
// their own; the numbers share the default, which adds the command's usage.
std::string Problem(ArgumentKind kind, const std::string& word, const std::string& before, const std::string& usage) {
    using enum ArgumentKind;
    const std::string quoted = "\"" + word + "\"";
    switch (kind) {
        case Key:
            return "unknown key " + quoted;
        case Axis:
            return "unknown axis " + quoted;
        case Active:
            return R"(an object is expected active "true" or "false")";
        case PreferenceType:
            return "a preference is int, float or string";
        case PreferenceValue:
            return quoted + " is not " + (before == "int" ? "a whole number an int holds" : "a finite float");
        default:
            return quoted + " is not " + NumberText(kind) + " (usage: " + usage + ")";
    }
}

// Expects at least one word, since words[0] is the command's name; Parse skips lines that have
// none.
ScriptCommand Read(const std::vector<std::string>& words, int line, const std::string& file) {
    // Always throws, so the code after a failed check can rely on it: description is not null past
    // the lookup.
    auto fail = [&](const std::string& problem) {
        throw ScriptError(file + ":" + std::to_string(line) + ": " + problem);
    };
    const CommandDescription* description = ScriptLanguage::Find(words[0]);
    if (!description) fail("unknown command \"" + words[0] + "\"");
    const std::vector<ArgumentDescription>& expected = description->arguments;
    const std::size_t given = words.size() - 1;
    const auto required = std::size_t(
        std::count_if(expected.begin(), expected.end(), [](const ArgumentDescription& a) { return !a.optional; }));
    // Words are matched with arguments by position, so optional arguments must come last in a
    // description. walk-to has four, one of them optional, and accepts three or four words.
    if (given < required || given > expected.size()) fail("usage: " + description->Usage());
    // Sized by what was given, not by what is allowed: an optional argument left out has no
    // element, and only seconds carries its default.
    ScriptCommand command{line, description, std::vector<ScriptValue>(given), description->defaultSeconds};
    // Numbers first: a line wrong in a number and in a name is told about its number.
    for (const bool numbers : {true, false}) {
        for (std::size_t i = 0; i < given; ++i) {
            const ArgumentKind kind = expected[i].kind;
            if (IsNumber(kind) != numbers) continue;
            const std::string& word = words[i + 1];
            // The command's name shifts the words by one, so words[i] is the argument before this
            // one. In "set-pref volume int 5" the value has i = 2, and words[2] is "int".
            const std::string& before = i > 0 ? words[i] : words[0];
            std::optional<ScriptValue> value = Read(kind, word, before);
            if (!value) fail(Problem(kind, word, before, description->Usage()));
            command.arguments[i] = std::move(*value);
        }
    }
    // The description holds the position of its seconds argument. "walk-to 1 0 2 5" has four
    // arguments, so position 3 exists and gives 5; without the last word the default stays. That
    // argument must be of the Seconds kind, or the getter throws.
    if (description->seconds && *description->seconds < given) command.seconds = command.Seconds(*description->seconds);
    return command;
}

}  // namespace

std::vector<std::string> SplitScriptLine(const std::string& line, int number, const std::string& file) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    bool escaped = false;
    for (char ch : line) {
        // Inside quotes blanks and # are ordinary text, and a backslash keeps whichever character
        // follows it, not just a quote or another backslash.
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
        // Starts a comment even in the middle of a word: "a#b" gives the word "a", which is still
        // pending here and is added after the loop.
        if (ch == '#') break;
        // inWord is set as well, so that "" counts as an empty argument. A quote may also open
        // inside a word: ab"c d" is the single word "abc d".
        if (ch == '"') {
            quoted = true;
            inWord = true;
            continue;
        }
        // The carriage return counts as a blank, so a file with Windows line ends reads the same.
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
        // Counts blank and comment lines too, so that the number in a message is the line in the
        // file.
        ++number;
        const std::vector<std::string> words = SplitScriptLine(line, number, file);
        if (!words.empty()) script.commands.push_back(Read(words, number, file));
    }
    return script;
}

void Script::CheckScenes(const std::vector<std::string>& buildList) const {
    for (const ScriptCommand& c : commands) {
        for (std::size_t i = 0; i < c.arguments.size(); ++i) {
            if (c.description->arguments[i].kind != ArgumentKind::Scene) continue;
            const std::string& scene = c.Text(i);
            if (std::find(buildList.begin(), buildList.end(), scene) != buildList.end()) continue;
            throw ScriptError(file + ":" + std::to_string(c.line) + ": the scene \"" + scene +
                              "\" is not in the build list");
        }
    }
}

// The filesystem calls take an error code so that they don't throw their own exception type; the
// caller catches ScriptError. A path that does not exist passes the first two checks and is
// reported when opening fails.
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
    // A file shorter than the buffer is the normal case: read then marks the stream as failed, and
    // gcount still tells how many bytes arrived.
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (text.size() > kMaxFileBytes) throw ScriptError(tooLarge);
    return Parse(text, path);
}

}  // namespace hotel
