#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Core/Json.h"

namespace engine {

// Where the rendering assets live on disk, and reading them with a size cap.
class AssetFile {
public:
    // <assets root>/<folder>/<name><extension>; nothing when the name is empty, absolute, or
    // climbs out of the folder.
    static std::optional<std::string> PathFor(const std::string& folder, const std::string& name,
                                              const std::string& extension);
    // False when there is no such file; throws AssetError when it cannot be read or exceeds maxBytes.
    static bool Read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);
    // A JSON object (comments allowed); false when there is no such file; throws AssetError when
    // the file is not a JSON object.
    static bool ReadJson(const std::string& path, Json& out);

    static constexpr std::size_t kMaxJsonBytes = 1u << 20;
};

}  // namespace engine
