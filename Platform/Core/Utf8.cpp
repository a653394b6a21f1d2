/*
 * Decodes one UTF-8 sequence and checks its form; `at` must lie inside the text, and a failure
 * leaves the length at 1, so a caller stepping by it still advances.
 */
#include "Core/Utf8.h"

namespace engine {

std::uint32_t Utf8::Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    length = 1;
    if (lead < 0x80) return lead;
    const std::size_t size = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (size == 0 || at + size > text.size()) return kInvalid;
    // For two bytes the mask is 0x1f: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t code = lead & (0x7f >> size);
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) >> 6) != 0x2) return kInvalid;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    // The smallest code point that needs each size, indexed by size; C0 80 decodes to 0, below
    // 0x80, and is refused.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[size] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return kInvalid;
    length = size;
    return code;
}

}  // namespace engine
