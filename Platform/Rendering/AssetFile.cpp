#include "Rendering/AssetFile.h"

#include <sys/stat.h>

#include "Core/Asset.h"
#include "Core/SerializeContext.h"

namespace engine {

namespace {

bool ReadCapped(const std::string& path, std::size_t maxBytes, std::string& out) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const auto size = std::size_t(info.st_size);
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
