#include "Analytics/DependencyCheck.h"

#include <system_error>
#include <thread>
#include <utility>

#include "Core/Guard.h"
#include "Core/Log.h"

namespace engine {

void DependencyCheck::ContinueWith(Continuation continuation) {
    if (!continuation) return;
    if (!completed_) {
        continuations_.push_back(std::move(continuation));
        return;
    }
    RunOnWorker({std::move(continuation)});
}

void DependencyCheck::Complete(DependencyStatus status) {
    if (completed_) return;
    completed_ = true;
    status_ = status;
    RunOnWorker(std::exchange(continuations_, {}));
}

void DependencyCheck::RunOnWorker(std::vector<Continuation> continuations) const {
    if (continuations.empty()) return;
    const DependencyStatus status = status_;
    // Joined at once: the continuation never overlaps main-thread work (the engine log has a
    // single writer at a time), and what it stores is in place when the frame goes on.
    try {
        std::thread worker([&continuations, status] {
            for (const Continuation& c : continuations) {
                Guard::Run("analytics", "dependency check continuation", [&] { c(status); });
            }
        });
        worker.join();
    } catch (const std::system_error& error) {
        Debug::LogError("Analytics: no worker thread for the dependency check's continuation (" +
                        std::string(error.what()) + ")");
    }
}

}  // namespace engine
