#pragma once

#include <string>

namespace hotel {

// An exclusive hold on a data folder for the life of the run, so that two games never save into
// one folder at once. The system drops it when the process ends, however it ends.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // An empty text when the folder is now held, else why not.
    std::string Acquire(const std::string& folder);

private:
    int fd_ = -1;
};

}  // namespace hotel
