#include "Core/Asset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "Core/SerializeContext.h"

namespace engine {
namespace {

struct AssetState {
    std::string root = "Assets";
    std::map<std::type_index, Assets::Loader> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

AssetState& State() {
    static AssetState state;
    return state;
}

}  // namespace

const std::string& Assets::root() { return State().root; }
void Assets::SetRoot(std::string root) { State().root = std::move(root); }

std::optional<std::string> Assets::PathFor(std::string_view folder, std::string_view name, std::string_view extension) {
    if (name.empty() || name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative) {
        if (part.empty() || part == "." || part == "..") return std::nullopt;
    }
    return (std::filesystem::path(root()) / folder / (std::string(name) + std::string(extension))).string();
}

namespace {

// Reads up to out.size() bytes; a file that shrank since its size was taken leaves out shorter.
bool ReadInto(int fd, std::string& out) {
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += std::size_t(n);
    }
    out.resize(got);
    return true;
}

}  // namespace

bool Assets::ReadWhole(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular) out.resize(std::size_t(info.st_size));
    const bool read = regular && ReadInto(fd, out);
    ::close(fd);
    return read;
}

bool Assets::ReadCapped(const std::string& path, std::size_t maxBytes, std::string& out) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const auto size = std::uintmax_t(info.st_size);
    if (size > maxBytes) throw AssetError(path + ": file of " + std::to_string(size) + " bytes is too large");
    if (!ReadWhole(path, out)) throw AssetError(path + ": cannot be read");
    return true;
}

void Assets::RegisterLoader(std::type_index type, Loader loader) { State().loaders[type] = std::move(loader); }

std::shared_ptr<Asset> Assets::Load(std::type_index type, const std::string& name) {
    AssetState& s = State();
    auto key = std::make_pair(type, name);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) return nullptr;
    std::shared_ptr<Asset> asset = loader->second(name);
    if (!asset) return nullptr;
    asset->name = name;
    s.cache[key] = asset;
    return asset;
}

void Assets::Add(std::type_index type, std::shared_ptr<Asset> asset) {
    State().cache[std::make_pair(type, asset->name)] = std::move(asset);
}

void Assets::ClearCache() { State().cache.clear(); }

}  // namespace engine
