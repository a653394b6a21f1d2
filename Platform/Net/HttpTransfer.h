#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Net/CurlLibrary.h"
#include "Net/HttpRequest.h"

namespace engine {

// One request's libcurl handle, set up for untrusted addresses: every address it goes to, the
// first and each redirect, passes HttpAddress's rule before a byte is sent; a redirect keeps the
// scheme the address began with (no https page sends the client to plain http) and at most three
// are followed; TLS peer and host are verified; the time-out bounds the whole chain; the body is
// capped.
class HttpTransfer {
public:
    explicit HttpTransfer(std::shared_ptr<HttpRequest> request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* handle() const { return handle_; }
    // CURLE_OK when every option took; a transfer that could not be set up must not run.
    CURLcode setupResult() const { return setup_; }
    std::uint64_t startFrame() const { return startFrame_; }

    // What follows a transfer that ended.
    enum class Next {
        Done,
        // The body still has to be processed off the main thread (HttpRequest::Receive).
        Process,
        // The handle is set up for the redirect's address and runs again.
        Redirect,
    };
    Next Finish(CURLcode code);
    const std::shared_ptr<HttpRequest>& request() const { return request_; }

private:
    void SetUp();
    template <class T>
    void Set(CURLoption option, T value);
    // Aims the handle at the address with what is left of the time-out; otherwise why not.
    std::string Aim(const std::string& url);
    std::string Follow(const std::string& url);
    std::string ErrorText(CURLcode code) const;
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self);

    std::shared_ptr<HttpRequest> request_;
    const CurlLibrary* curl_ = nullptr;
    CURL* handle_ = nullptr;
    CURLcode setup_ = CURLE_OK;
    std::uint64_t startFrame_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::string url_;
    // Why the first address may not be used: the request fails with it when the transfer ends,
    // in a later frame, as every request does.
    std::string refusal_;
    int redirects_ = 0;
    std::string body_;
    bool overCap_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
