#include "hotel/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Prefs/PlayerPrefs.h"

namespace hotel {

// The last saves land before another run may take the folder.
DataFolderLock::~DataFolderLock() {
    if (fd_ < 0) return;
    engine::PlayerPrefs::Flush();
    ::close(fd_);
}

std::string DataFolderLock::Acquire(const std::string& folder) {
    const std::string path = folder + "/hotel.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot open " + path + ": " + std::strerror(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return "the data folder is in use: " + folder;
        return "cannot lock " + path + ": " + std::strerror(error);
    }
    // The earlier hold is given up only now, so a failed Acquire leaves it in place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return "";
}

}  // namespace hotel
