/*
 * Finds and escapes the characters that could break a log line. IsPlain and Escape walk the text
 * with the same decoder and the same Breaks test, so text that IsPlain accepts comes out of Escape
 * unchanged.
 */
#include "Core/LogText.h"

#include <cstdint>
#include <cstdio>

#include "Core/Utf8.h"

namespace engine {
namespace {

constexpr std::uint32_t kInvalid = Utf8::kInvalid;

bool Breaks(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029 || code == kInvalid;
}

// `byte` is used only for kInvalid, where no code point exists to print.
void AppendEscape(std::string& out, std::uint32_t code, unsigned char byte) {
    char escape[8];
    if (code == '\n') {
        out += "\\n";
    } else if (code == '\r') {
        out += "\\r";
    } else if (code == '\t') {
        out += "\\t";
    } else if (code < 0x80 || code == kInvalid) {
        std::snprintf(escape, sizeof escape, "\\x%02x", code == kInvalid ? byte : unsigned(code));
        out += escape;
    } else {
        std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(code));
        out += escape;
    }
}

}  // namespace

bool LogText::IsPlain(std::string_view text) {
    // Decode sets `length`, which the loop then uses to step on.
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        if (Breaks(Utf8::Decode(text, at, length))) return false;
    }
    return true;
}

std::string LogText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const std::uint32_t code = Utf8::Decode(text, at, length);
        if (Breaks(code)) {
            AppendEscape(out, code, static_cast<unsigned char>(text[at]));
        } else {
            out.append(text, at, length);
        }
    }
    return out;
}

}  // namespace engine
