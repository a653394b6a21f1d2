#pragma once

#include <cstddef>
#include <string>

#include "Core/AsyncOperation.h"
#include "Net/HttpResult.h"

namespace engine {

// An HTTP GET in flight, started by Http::GetText. It completes on the main thread, at the
// earliest in the frame after the one that started it; a routine may `co_await` it.
class HttpRequest : public AsyncOperation {
public:
    HttpRequest(std::string url, int timeoutSeconds, std::size_t maxBodyBytes);

    const std::string& url() const { return url_; }
    int timeoutSeconds() const { return timeoutSeconds_; }
    std::size_t maxBodyBytes() const { return maxBodyBytes_; }

    HttpResult result() const { return result_; }
    // The reply's status; 0 when no reply arrived.
    long responseCode() const { return responseCode_; }
    // The reply's body, also for an error status.
    const std::string& text() const { return body_; }

protected:
    // Turns a body that arrived whole into the request's result; false with the reason in
    // `error` when it cannot be used. Touches nothing but the request itself.
    virtual bool Process(std::string& error);
    // Work that could hold a frame up (decoding a picture) runs on a worker thread.
    virtual bool processesOffMainThread() const { return false; }
    void ReleaseBody();

private:
    friend class HttpTransfer;
    friend class Http;
    friend class HttpSystem;

    // Main thread. True when the body still has to be processed off the main thread: then
    // ProcessOnWorker runs on a worker and CompleteProcessing back on the main thread.
    bool Receive(long responseCode, std::string body);
    void ProcessOnWorker();
    void CompleteProcessing();
    void FailWith(HttpResult result, long responseCode, std::string error);
    std::string LoggedUrl() const;

    std::string url_;
    int timeoutSeconds_;
    std::size_t maxBodyBytes_;
    HttpResult result_ = HttpResult::InProgress;
    long responseCode_ = 0;
    std::string body_;
    bool processed_ = false;
    std::string processError_;
};

}  // namespace engine
