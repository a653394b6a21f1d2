#pragma once

#include <cstddef>
#include <string>

#include "Core/Json.h"

namespace engine {

// Reading the rendering assets' JSON with a size cap; Assets::PathFor says where they are.
class AssetFile {
public:
    // A JSON object (comments allowed); false when there is no such file; throws AssetError when
    // the file is not a JSON object.
    static bool ReadJson(const std::string& path, Json& out);

    static constexpr std::size_t kMaxJsonBytes = 1u << 20;
};

}  // namespace engine
