/*
 * Opens and examines files beneath a root through directory descriptors that stay open between
 * calls. Open and Stat each hand a system call to Through, which has Locate split the path into a
 * held folder and a remainder and runs the call on that pair. Descriptors are opened on first use
 * and last until CloseAll, which a new root, a retry or destruction triggers.
 */
#include "Core/AssetFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

AssetFolders::AssetFolders(std::string root) : root_(std::move(root)) {}

AssetFolders::~AssetFolders() { CloseAll(); }

void AssetFolders::SetRoot(std::string root) {
    CloseAll();
    root_ = std::move(root);
}

template <class Call>
int AssetFolders::Through(const std::string& path, Call call) {
    const auto [folder, rest] = Locate(path);
    const int result = call(folder, rest);
    // Only ENOENT leads to a second try; other errors return at once. A file that is simply
    // missing therefore closes every held folder and is looked up twice.
    if (result >= 0 || folder == AT_FDCWD || errno != ENOENT) return result;
    CloseAll();
    const auto [again, restAgain] = Locate(path);
    return call(again, restAgain);
}

int AssetFolders::Open(const std::string& path) {
    return Through(
        path, [](int folder, const char* rest) { return ::openat(folder, rest, O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
}

bool AssetFolders::Stat(const std::string& path, struct stat& info) {
    return Through(path, [&info](int folder, const char* rest) { return ::fstatat(folder, rest, &info, 0); }) == 0;
}

// The returned pointer lies inside path's own buffer, so path must outlive its use. With root
// "Assets", "Assets/Audio/ui/click.wav" gives the descriptor of Audio and "ui/click.wav".
std::pair<int, const char*> AssetFolders::Locate(const std::string& path) {
    const std::pair<int, const char*> asItStands{AT_FDCWD, path.c_str()};
    if (root_.empty() || path.compare(0, root_.size(), root_) != 0) return asItStands;
    std::size_t at = root_.size();
    if (root_.back() != '/') {
        // The prefix must end at a separator: "AssetsOld/a.wav" also begins with "Assets", but has
        // 'O' at index 6.
        if (at >= path.size() || path[at] != '/') return asItStands;
        ++at;
    }
    const std::size_t slash = path.find('/', at);
    if (slash == std::string::npos) {
        const int root = RootFolder();
        return root >= 0 && at < path.size() ? std::pair{root, path.c_str() + at} : asItStands;
    }
    const std::string_view name(path.data() + at, slash - at);
    const char* rest = path.c_str() + slash + 1;
    // An empty rest would name the folder itself, and one that starts with '/' would leave it.
    if (name.empty() || name == "." || name == ".." || *rest == '\0' || *rest == '/') return asItStands;
    const int folder = Folder(name);
    return folder >= 0 ? std::pair{folder, rest} : asItStands;
}

int AssetFolders::Folder(std::string_view name) {
    for (const auto& [held, fd] : folders_) {
        if (held == name) return fd;
    }
    const int root = RootFolder();
    if (root < 0) return -1;
    std::string named(name);
    const int fd = ::openat(root, named.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // A failed open is not remembered, so a folder created later is found by the next call.
    if (fd >= 0) folders_.emplace_back(std::move(named), fd);
    return fd;
}

int AssetFolders::RootFolder() {
    if (rootFd_ < 0) rootFd_ = ::open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return rootFd_;
}

void AssetFolders::CloseAll() {
    for (const auto& [name, fd] : folders_) ::close(fd);
    folders_.clear();
    if (rootFd_ >= 0) ::close(rootFd_);
    rootFd_ = -1;
}

}  // namespace engine
