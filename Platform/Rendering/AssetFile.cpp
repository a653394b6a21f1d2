#include "Rendering/AssetFile.h"

#include "Core/Asset.h"
#include "Core/SerializeContext.h"

namespace engine {

bool AssetFile::Read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    std::string bytes;
    if (!Assets::ReadCapped(path, maxBytes, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool AssetFile::ReadJson(const std::string& path, Json& out) {
    std::string text;
    if (!Assets::ReadCapped(path, kMaxJsonBytes, text)) return false;
    out = Json::parse(text, nullptr, false, true);
    if (out.is_discarded() || !out.is_object()) throw AssetError(path + ": expected a JSON object");
    return true;
}

}  // namespace engine
