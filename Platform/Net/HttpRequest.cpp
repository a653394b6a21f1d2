/*
 * Takes a reply that has arrived to the request's final state. Receive stores it, fails a status
 * of 400 or more, and otherwise processes the body at once or returns true to leave that to the
 * caller. ProcessOnWorker passes its outcome to CompleteProcessing through processed_ and
 * processError_ without a lock, so the second must not run until the first has finished.
 */
#include "Net/HttpRequest.h"

#include <exception>

#include "Core/Log.h"
#include "Net/HttpAddress.h"

namespace engine {

HttpRequest::HttpRequest(std::string url, int timeoutSeconds, std::size_t maxBodyBytes)
    : url_(std::move(url)), timeoutSeconds_(timeoutSeconds), maxBodyBytes_(maxBodyBytes) {}

bool HttpRequest::Process(std::string& error) {
    (void)error;
    return true;
}

// Swapping with a temporary frees the buffer; clear() would keep its capacity.
void HttpRequest::ReleaseBody() { std::string().swap(body_); }

bool HttpRequest::Receive(long responseCode, std::string body) {
    responseCode_ = responseCode;
    body_ = std::move(body);
    if (responseCode >= 400) {
        FailWith(HttpResult::ProtocolError, responseCode, "HTTP error " + std::to_string(responseCode));
        return false;
    }
    if (processesOffMainThread()) return true;
    ProcessOnWorker();
    CompleteProcessing();
    return false;
}

// Runs on a worker thread, where no guard catches: a failure of any kind fails the request.
void HttpRequest::ProcessOnWorker() {
    try {
        processed_ = Process(processError_);
    } catch (const std::exception& error) {
        processed_ = false;
        processError_ = std::string("processing failed: ") + error.what();
    }
}

void HttpRequest::CompleteProcessing() {
    if (!processed_) {
        FailWith(HttpResult::DataProcessingError, responseCode_, std::move(processError_));
        return;
    }
    // Set before Complete(), so that whatever it wakes reads the final result.
    result_ = HttpResult::Success;
    Complete();
}

void HttpRequest::FailWith(HttpResult result, long responseCode, std::string error) {
    result_ = result;
    responseCode_ = responseCode;
    // Logged first, because the next line moves the text away.
    Debug::LogWarning("HTTP GET " + LoggedUrl() + " failed: " + error);
    Fail(std::move(error));
}

std::string HttpRequest::LoggedUrl() const { return HttpAddress::ForLog(url_); }

}  // namespace engine
