#include "Prefs/SaveWriter.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "Core/Log.h"
#include "Prefs/AtomicFile.h"

namespace engine {

struct SaveWriter::Worker {
    struct Job {
        std::string path;
        std::string contents;
    };

    explicit Worker(const std::string& label) : label(label), owner(::getpid()) {}

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !pending.empty(); });
            if (pending.empty()) return;
            Job job = std::move(pending.front());
            pending.erase(pending.begin());
            lock.unlock();
            const std::string error = AtomicFile::Write(job.path, job.contents);
            if (!error.empty()) Debug::LogError(label + ": save failed: " + error);
            lock.lock();
            std::erase(failed, job.path);
            if (!error.empty()) failed.push_back(job.path);
        }
    }

    // Lets the thread write what waits and end.
    void Stop() {
        if (!thread.joinable()) return;
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
        stopping = false;
    }

    const std::string& label;
    const pid_t owner;
    std::mutex mutex;
    std::condition_variable wake;
    // Waiting to be written, at most one a file, in the order their files were first handed over.
    std::vector<Job> pending;
    // Files whose last write failed.
    std::vector<std::string> failed;
    bool stopping = false;
    std::thread thread;
};

SaveWriter::SaveWriter(std::string label) : label_(std::move(label)) {}

SaveWriter::~SaveWriter() {
    if (worker_ && worker_->owner == ::getpid()) worker_->Stop();
}

// A child forked while the worker lived has no worker thread, and its copy of the worker's lock
// may be held; it starts a worker of its own and leaves the copy untouched (the parent goes on
// writing what it handed over).
SaveWriter::Worker& SaveWriter::Current() {
    if (worker_ && worker_->owner != ::getpid()) (void)worker_.release();
    if (!worker_) worker_ = std::make_unique<Worker>(label_);
    return *worker_;
}

void SaveWriter::Write(const std::string& path, std::string contents) {
    Worker& w = Current();
    {
        std::lock_guard lock(w.mutex);
        if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Run(); });
        auto same =
            std::find_if(w.pending.begin(), w.pending.end(), [&](const Worker::Job& j) { return j.path == path; });
        if (same != w.pending.end()) {
            same->contents = std::move(contents);
        } else {
            w.pending.push_back({path, std::move(contents)});
        }
    }
    w.wake.notify_one();
}

// The thread ends with the flush, so none is left running between a flush and the next save (a
// process forked then, as the tests do, holds no copy of a busy worker).
bool SaveWriter::Flush() {
    Worker& w = Current();
    w.Stop();
    std::lock_guard lock(w.mutex);
    return w.failed.empty();
}

}  // namespace engine
