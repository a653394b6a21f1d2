#pragma once

#include <string>
#include <string_view>

namespace engine {

// The one rule for text that reaches the log, whoever wrote it: a line stays one line. Control
// characters (C0, DEL and C1, among them NEL and CSI), the line and paragraph separators and
// bytes that are not UTF-8 are written as escapes ("\n", "\r", "\t", "\x1b", "\u0085", "\u2028",
// "\xff" for a stray byte); every other character stays as it is.
class LogText {
public:
    static bool IsPlain(std::string_view text);
    static std::string Escape(std::string_view text);
};

}  // namespace engine
