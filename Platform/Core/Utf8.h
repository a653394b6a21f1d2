#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// Reading UTF-8 one code point at a time.
class Utf8 {
public:
    static constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

    // The code point of the sequence at `at` and its length in bytes; kInvalid and 1 for a byte
    // that does not begin a well-formed sequence (overlong forms and surrogates included).
    static std::uint32_t Decode(std::string_view text, std::size_t at, std::size_t& length);
};

}  // namespace engine
