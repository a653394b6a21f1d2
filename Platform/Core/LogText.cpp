#include "Core/LogText.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

// The code point of the UTF-8 sequence at `at` and its length; kInvalid and 1 for a byte that
// does not begin a well-formed sequence (overlong forms and surrogates included).
std::uint32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    length = 1;
    if (lead < 0x80) return lead;
    const std::size_t size = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (size == 0 || at + size > text.size()) return kInvalid;
    std::uint32_t code = lead & (0x7f >> size);
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) >> 6) != 0x2) return kInvalid;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[size] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return kInvalid;
    length = size;
    return code;
}

bool Breaks(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029 || code == kInvalid;
}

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
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        if (Breaks(Decode(text, at, length))) return false;
    }
    return true;
}

std::string LogText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const std::uint32_t code = Decode(text, at, length);
        if (Breaks(code)) {
            AppendEscape(out, code, static_cast<unsigned char>(text[at]));
        } else {
            out.append(text, at, length);
        }
    }
    return out;
}

}  // namespace engine
