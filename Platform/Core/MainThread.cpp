#include "Core/MainThread.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "Core/Guard.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
    // Set with the first post after a drain, so that a frame with nothing posted takes no lock.
    std::atomic<bool> posted{false};
};

Queue& State() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(State().mutex);
    State().work.push_back(std::move(work));
    State().posted.store(true, std::memory_order_release);
}

void MainThread::Drain() {
    if (!State().posted.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(State().mutex);
        batch.swap(State().work);
        State().posted.store(false, std::memory_order_relaxed);
    }
    for (auto& w : batch) Guard::Run("main thread", "posted work", w);
}

void MainThread::Clear() {
    std::lock_guard lock(State().mutex);
    State().work.clear();
    State().posted.store(false, std::memory_order_relaxed);
}

}  // namespace engine
