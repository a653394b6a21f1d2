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
            // Appended a piece at a time: GCC 12 sees a false overlap in "/" + a temporary string
            // when it inlines it at -O3 (-Wrestrict).
            for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
                where += '/';
                where += open_[i].object ? open_[i].key : std::to_string(open_[i].index);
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

// Where the blanks and comments from `at` end.
std::size_t AfterBlanks(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        const char c = text[at];
        const std::size_t after = c == ' ' || c == '\t' || c == '\n' || c == '\r' ? at + 1 : AfterComment(text, at);
        if (after == at) return at;
        at = after;
    }
    return at;
}

// How deep the text nests and how many keys it writes, what strings and comments hold aside.
struct Shape {
    std::size_t depth = 0;
    std::size_t keys = 0;
};

Shape ShapeOf(std::string_view text) {
    Shape shape;
    std::size_t depth = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '"') {
            at = AfterString(text, at);
            const std::size_t next = AfterBlanks(text, at);
            shape.keys += next < text.size() && text[next] == ':';
            continue;
        }
        if (c == '/' && AfterComment(text, at) != at) {
            at = AfterComment(text, at);
            continue;
        }
        if (c == '[' || c == '{') shape.depth = std::max(shape.depth, ++depth);
        if ((c == ']' || c == '}') && depth > 0) --depth;
        ++at;
    }
    return shape;
}

// The members of every object in the document; fewer than the keys its text writes when an
// object repeats one. The document is at most kMaxDepth deep.
std::size_t Members(const Json& document) {
    std::size_t members = document.is_object() ? document.size() : 0;
    if (document.is_structured()) {
        for (const Json& value : document) members += Members(value);
    }
    return members;
}

}  // namespace

std::size_t JsonReader::Depth(std::string_view text) { return ShapeOf(text).depth; }

Json JsonReader::Parse(std::string_view text, bool comments, std::string& error, std::vector<std::string>* repeats) {
    Json refused(Json::value_t::discarded);
    if (text.find('\0') != std::string_view::npos) {
        error = "not valid JSON (it holds a NUL byte)";
        return refused;
    }
    const Shape shape = ShapeOf(text);
    if (shape.depth > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return refused;
    }
    try {
        Json document = Json::parse(text, nullptr, true, comments);
        // Finding which keys repeat takes a slower parse, so it is done only when one does.
        if (repeats && Members(document) != shape.keys)
            return Json::parse(text, RepeatFinder(*repeats), true, comments);
        return document;
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return refused;
    }
}

}  // namespace engine
