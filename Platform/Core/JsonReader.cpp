#include "Core/JsonReader.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

// Where the string that opens at `at` ends (after its closing quote), or the end of the text.
std::size_t AfterString(std::string_view text, std::size_t at) {
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return text.size();
}

// Where the comment that opens at `at` ends, or `at` itself when no comment opens there.
std::size_t AfterComment(std::string_view text, std::size_t at) {
    if (text.substr(at, 2) == "//") return std::min(text.find('\n', at), text.size());
    if (text.substr(at, 2) != "/*") return at;
    const std::size_t end = text.find("*/", at + 2);
    return end == std::string_view::npos ? text.size() : end + 2;
}

// Follows the parser through the document, object by object, to find keys an object repeats.
class RepeatFinder {
public:
    explicit RepeatFinder(std::vector<std::string>& repeats) : repeats_(repeats) {}

    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                open_.push_back({event == Event::object_start, {}, {}, 0});
                break;
            case Event::key:
                Key(parsed.get<std::string>());
                break;
            case Event::object_end:
            case Event::array_end:
                if (!open_.empty()) open_.pop_back();
                Next();
                break;
            case Event::value:
                Next();
                break;
        }
        return true;
    }

private:
    struct Open {
        bool object;
        std::unordered_set<std::string> keys;
        std::string key;
        std::size_t index;
    };

    void Key(std::string key) {
        if (open_.empty()) return;
        Open& object = open_.back();
        if (!object.keys.insert(key).second) {
            std::string where;
            for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
                where += "/" + (open_[i].object ? open_[i].key : std::to_string(open_[i].index));
            }
            repeats_.push_back("the key \"" + key + "\" appears twice in " + (where.empty() ? "/" : where));
        }
        object.key = std::move(key);
    }
    // A value ended: the array holding it moves on to its next element.
    void Next() {
        if (!open_.empty() && !open_.back().object) ++open_.back().index;
    }

    std::vector<std::string>& repeats_;
    std::vector<Open> open_;
};

}  // namespace

std::size_t JsonReader::Depth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '"') {
            at = AfterString(text, at);
            continue;
        }
        if (c == '/' && AfterComment(text, at) != at) {
            at = AfterComment(text, at);
            continue;
        }
        if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        if ((c == ']' || c == '}') && depth > 0) --depth;
        ++at;
    }
    return deepest;
}

Json JsonReader::Parse(std::string_view text, bool comments, std::string& error, std::vector<std::string>* repeats) {
    const Json refused(Json::value_t::discarded);
    if (text.find('\0') != std::string_view::npos) {
        error = "not valid JSON (it holds a NUL byte)";
        return refused;
    }
    if (Depth(text) > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return refused;
    }
    try {
        if (repeats) return Json::parse(text, RepeatFinder(*repeats), true, comments);
        return Json::parse(text, nullptr, true, comments);
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return refused;
    }
}

}  // namespace engine
