#include "Rendering/AssetFile.h"

#include <filesystem>

#include "Core/Asset.h"
#include "Core/SerializeContext.h"

namespace engine {

namespace {

bool ReadCapped(const std::string& path, std::size_t maxBytes, std::string& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw AssetError(path + ": cannot be read");
    if (size > maxBytes) throw AssetError(path + ": file of " + std::to_string(size) + " bytes is too large");
    if (!Assets::ReadWhole(path, out)) throw AssetError(path + ": cannot be read");
    return true;
}

}  // namespace

bool AssetFile::Read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    std::string bytes;
    if (!ReadCapped(path, maxBytes, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool AssetFile::ReadJson(const std::string& path, Json& out) {
    std::string text;
    if (!ReadCapped(path, kMaxJsonBytes, text)) return false;
    out = Json::parse(text, nullptr, false, true);
    if (out.is_discarded() || !out.is_object()) throw AssetError(path + ": expected a JSON object");
    return true;
}

}  // namespace engine
