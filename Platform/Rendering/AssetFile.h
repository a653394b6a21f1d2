#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Core/Json.h"

namespace engine {

// Reading the rendering assets with a size cap; Assets::PathFor says where they are.
class AssetFile {
public:
    // False when there is no such file; throws AssetError when it cannot be read or exceeds maxBytes.
    static bool Read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);
    // A JSON object (comments allowed); false when there is no such file; throws AssetError when
    // the file is not a JSON object.
    static bool ReadJson(const std::string& path, Json& out);

    static constexpr std::size_t kMaxJsonBytes = 1u << 20;
};

}  // namespace engine
