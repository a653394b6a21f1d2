#pragma once

#include <functional>
#include <vector>

#include "Analytics/DependencyStatus.h"

namespace engine {

// The analytics SDK's readiness check, in progress or complete. Main-thread only, except that
// its continuations run on a worker thread.
class DependencyCheck {
public:
    using Continuation = std::function<void(DependencyStatus)>;

    // Runs `continuation` on a worker thread with the check's status once the check completes,
    // or at once (on a worker thread all the same) when it has completed already. The calling
    // thread waits until the continuation has returned.
    void ContinueWith(Continuation continuation);
    bool isCompleted() const { return completed_; }
    // Meaningful once completed.
    DependencyStatus status() const { return status_; }

    // The analytics SDK only.
    void Complete(DependencyStatus status);

private:
    void RunOnWorker(std::vector<Continuation> continuations) const;

    bool completed_ = false;
    DependencyStatus status_ = DependencyStatus::Failed;
    std::vector<Continuation> continuations_;
};

}  // namespace engine
