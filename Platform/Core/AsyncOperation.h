#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Something that completes on the main thread in a later frame: a scene load, an HTTP request.
// A routine can `co_await` a shared_ptr to one.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // True once a frame has begun after the one in which the operation completed.
    bool completedBeforeThisFrame() const;

    // Called once, on the main thread, when the operation completes.
    std::function<void(AsyncOperation&)> completed;

    void Complete();
    void Fail(std::string error);
    void SetProgress(float p) { progress_ = p; }

private:
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0.0f;
    std::string error_;
    uint64_t completedFrame_ = 0;
};

}  // namespace engine
