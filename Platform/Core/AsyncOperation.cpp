/*
 * Completes an operation at most once and stamps the frame in which that happened.
 */
#include "Core/AsyncOperation.h"

#include "Core/Guard.h"
#include "Time/Time.h"

namespace engine {

bool AsyncOperation::completedBeforeThisFrame() const { return done_ && Time::frameCount() > completedFrame_; }

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    completedFrame_ = Time::frameCount();
    if (completed) Guard::Run("AsyncOperation", "completed", [&] { completed(*this); });
}

void AsyncOperation::Fail(std::string error) {
    if (done_) return;
    // Set before Complete, whose callback may already ask for the failure and its text.
    failed_ = true;
    error_ = std::move(error);
    Complete();
}

}  // namespace engine
