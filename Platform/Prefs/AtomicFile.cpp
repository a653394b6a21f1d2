/*
 * Replaces a file by writing a sibling temporary, flushing it, renaming it over the target and
 * then flushing the folder. The order matters: a rename that reached the disk before the data
 * could leave an empty or partial file after a crash. Failures travel up as a text holding the
 * system's message, and an empty text means success.
 */
#include "Prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string Describe(const std::string& what, int error) {
    return what + ": " + std::generic_category().message(error);
}

bool WriteAll(int fd, std::string_view contents) {
    // One write may take fewer bytes than asked, so the view shrinks by what was taken: 10 bytes
    // with 4 written leaves 6 for the next round.
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(size_t(written));
    }
    return true;
}

// Writes and flushes the temporary file; an empty text on success.
std::string WriteTemporary(const std::string& temporary, std::string_view contents) {
    // A stale temporary is removed first so that the exclusive create below never writes through
    // a link someone left under that name.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return Describe("cannot replace " + temporary, errno);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Describe("cannot create " + temporary, errno);
    std::string error;
    if (!WriteAll(fd, contents)) error = Describe("cannot write " + temporary, errno);
    if (error.empty() && ::fsync(fd) != 0) error = Describe("cannot flush " + temporary, errno);
    // The descriptor is closed whatever happened before, but a close error never hides an earlier
    // one.
    if (::close(fd) != 0 && error.empty()) error = Describe("cannot close " + temporary, errno);
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
}

// The rename is a change to the folder, so the folder needs its own flush. A bare file name has no
// parent path and uses the current folder.
std::string SyncFolder(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    const std::string folder = parent.empty() ? std::string(".") : parent;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Describe("replaced " + path + " but cannot open its folder to flush it", errno);
    std::string error;
    if (::fsync(fd) != 0) error = Describe("replaced " + path + " but cannot flush its folder", errno);
    ::close(fd);
    return error;
}

}  // namespace

std::string AtomicFile::TemporaryPath(const std::string& path) { return path + ".tmp"; }

std::string AtomicFile::Write(const std::string& path, std::string_view contents) {
    const std::string temporary = TemporaryPath(path);
    if (std::string error = WriteTemporary(temporary, contents); !error.empty()) return error;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Kept before the unlink, which may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        return Describe("cannot rename " + temporary + " over " + path, error);
    }
    return SyncFolder(path);
}

}  // namespace engine
