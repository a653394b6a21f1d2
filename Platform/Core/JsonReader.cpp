#include "Core/JsonReader.h"

#include <algorithm>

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

Json JsonReader::Parse(std::string_view text, bool comments, std::string& error) {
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
        return Json::parse(text, nullptr, true, comments);
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return refused;
    }
}

}  // namespace engine
