#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The asset root and the folders directly in it, held open once used: a file beneath the root is
// opened by its name within its folder, so the kernel does not walk the root's whole path again
// for every file a load reads. Any other path is opened as it stands.
class AssetFolders {
public:
    explicit AssetFolders(std::string root);
    ~AssetFolders();
    AssetFolders(const AssetFolders&) = delete;
    AssetFolders& operator=(const AssetFolders&) = delete;

    const std::string& root() const { return root_; }
    // Closes what is held open and takes another root.
    void SetRoot(std::string root);

    // The file at `path` opened for reading (close-on-exec, and without waiting on a pipe); -1 with
    // errno set when it cannot be opened.
    int Open(const std::string& path);
    // What is at `path`, following links; false with errno set when nothing is there.
    bool Stat(const std::string& path, struct stat& info);

private:
    // The open folder that `path` lies in and the rest of `path` within it; AT_FDCWD and `path`
    // itself for a path that does not lie in a folder of the root.
    std::pair<int, const char*> Locate(const std::string& path);
    int Folder(std::string_view name);
    int RootFolder();
    void CloseAll();
    // Runs `call(folder, rest)`; when it fails through a folder held open, that folder may have
    // been removed and made again since it was opened, so it runs once more through folders
    // opened afresh.
    template <class Call>
    int Through(const std::string& path, Call call);

    std::string root_;
    int rootFd_ = -1;
    // Few folders (Audio, Prefabs, Scenes...): a list searched in order.
    std::vector<std::pair<std::string, int>> folders_;
};

}  // namespace engine
