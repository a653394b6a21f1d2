#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Net/CurlLibrary.h"
#include "Net/HttpRequest.h"

namespace engine {

// One request's libcurl handle, set up for untrusted addresses: http and https only, a redirect
// only to the scheme the address began with (no https page sends the client to plain http), at
// most three redirects, TLS peer and host verified, bounded times and body.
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

    // Completes the request with how the transfer ended; true when its body still has to be
    // processed off the main thread (HttpRequest::Receive).
    bool Finish(CURLcode code);
    const std::shared_ptr<HttpRequest>& request() const { return request_; }

private:
    void SetUp();
    template <class T>
    void Set(CURLoption option, T value);
    std::string ErrorText(CURLcode code) const;
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self);

    std::shared_ptr<HttpRequest> request_;
    const CurlLibrary* curl_ = nullptr;
    CURL* handle_ = nullptr;
    CURLcode setup_ = CURLE_OK;
    std::uint64_t startFrame_ = 0;
    std::string body_;
    bool overCap_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
