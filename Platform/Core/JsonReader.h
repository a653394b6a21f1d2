#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Json.h"

namespace engine {

// Reads JSON text from outside (a file, a stored value) with the checks every reader needs.
// Nesting deeper than kMaxDepth is refused by a scan before the parser builds anything, since
// copying, comparing and writing a document recurse once a level; so is a NUL byte, which the
// parser takes for the end of its input, dropping the rest silently.
class JsonReader {
public:
    static constexpr std::size_t kMaxDepth = 256;

    // The document, or a discarded value (is_discarded()) with the reason in `error`. A key that
    // appears twice in one object keeps its later value; given `repeats`, each such key is told
    // there, with where its object lies ("the key "name" appears twice in /objects/0").
    static Json Parse(std::string_view text, bool comments, std::string& error,
                      std::vector<std::string>* repeats = nullptr);
    // The deepest nesting of arrays and objects, what strings and comments hold not counted.
    static std::size_t Depth(std::string_view text);
};

}  // namespace engine
