#include "Rendering/AssetFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Core/Asset.h"
#include "Core/SerializeContext.h"

namespace engine {

bool AssetFile::Read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw AssetError(path + ": cannot be read");
    if (size > maxBytes) throw AssetError(path + ": file of " + std::to_string(size) + " bytes is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path + ": cannot be read");
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool AssetFile::ReadJson(const std::string& path, Json& out) {
    std::vector<std::uint8_t> bytes;
    if (!Read(path, kMaxJsonBytes, bytes)) return false;
    out = Json::parse(bytes.begin(), bytes.end(), nullptr, false, true);
    if (out.is_discarded() || !out.is_object()) throw AssetError(path + ": expected a JSON object");
    return true;
}

}  // namespace engine
