#include "Core/Asset.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Core/AssetFolders.h"
#include "Core/SerializeContext.h"

namespace engine {
namespace {

struct AssetState {
    AssetFolders folders{"Assets"};
    std::map<std::type_index, Assets::Loader> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

AssetState& State() {
    static AssetState state;
    return state;
}

// A name's parts between slashes: none may be "." or "..", the first (a leading slash) and the
// last (a trailing one) not empty; a doubled slash inside is one separator, as in a path.
bool StaysInItsFolder(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Joins as a path does: one separator between the parts, none added after an empty path.
void AppendPart(std::string& path, std::string_view part) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
}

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

class OpenFile {
public:
    explicit OpenFile(const std::string& path) : fd_(Assets::Open(path)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool open() const { return fd_ >= 0; }
    // The size of a regular file; nothing for anything else.
    std::optional<std::size_t> RegularSize() const {
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
        return std::size_t(info.st_size);
    }
    bool ReadAll(std::size_t size, std::string& out) const {
        out.resize(size);
        return ReadInto(fd_, out);
    }

private:
    int fd_;
};

}  // namespace

const std::string& Assets::root() { return State().folders.root(); }
void Assets::SetRoot(std::string root) { State().folders.SetRoot(std::move(root)); }

std::optional<std::string> Assets::PathFor(std::string_view folder, std::string_view name, std::string_view extension) {
    if (!StaysInItsFolder(name)) return std::nullopt;
    const std::string& base = root();
    std::string path;
    path.reserve(base.size() + folder.size() + name.size() + extension.size() + 2);
    path += base;
    AppendPart(path, folder);
    AppendPart(path, name);
    path += extension;
    return path;
}

bool Assets::ReadWhole(const std::string& path, std::string& out) {
    const OpenFile file(path);
    if (!file.open()) return false;
    const std::optional<std::size_t> size = file.RegularSize();
    return size && file.ReadAll(*size, out);
}

bool Assets::ReadCapped(const std::string& path, std::size_t maxBytes, std::string& out) {
    const OpenFile file(path);
    // Only a file that is there and cannot be opened is an error; the question is asked only then.
    if (!file.open()) {
        if (!IsFile(path)) return false;
        throw AssetError(path + ": cannot be read");
    }
    const std::optional<std::size_t> size = file.RegularSize();
    if (!size) return false;
    if (*size > maxBytes) throw AssetError(path + ": file of " + std::to_string(*size) + " bytes is too large");
    if (!file.ReadAll(*size, out)) throw AssetError(path + ": cannot be read");
    return true;
}

bool Assets::IsFile(const std::string& path) {
    struct stat info {};
    return State().folders.Stat(path, info) && S_ISREG(info.st_mode);
}

int Assets::Open(const std::string& path) { return State().folders.Open(path); }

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
