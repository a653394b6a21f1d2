#include "Core/MainThread.h"

#include <mutex>
#include <vector>

#include "Core/Guard.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

Queue& State() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(State().mutex);
    State().work.push_back(std::move(work));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(State().mutex);
        batch.swap(State().work);
    }
    for (auto& w : batch) Guard::Run("main thread", "posted work", w);
}

void MainThread::Clear() {
    std::lock_guard lock(State().mutex);
    State().work.clear();
}

}  // namespace engine
