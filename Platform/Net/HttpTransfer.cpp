#include "Net/HttpTransfer.h"

#include <algorithm>
#include <cctype>

#include "Net/HttpSettings.h"
#include "Time/Time.h"

namespace engine {
namespace {

constexpr long kMaxRedirects = 3;
constexpr const char* kProtocols = "http,https";

// The scheme the address begins with, when it is one the client follows.
const char* RedirectProtocols(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "https") return "https";
    if (scheme == "http") return "http";
    return kProtocols;
}

}  // namespace

HttpTransfer::HttpTransfer(std::shared_ptr<HttpRequest> request)
    : request_(std::move(request)), curl_(CurlLibrary::Get()), startFrame_(Time::frameCount()) {
    if (curl_) handle_ = curl_->easy_init();
    if (!handle_) {
        setup_ = CURLE_FAILED_INIT;
        return;
    }
    SetUp();
}

HttpTransfer::~HttpTransfer() {
    if (handle_) curl_->easy_cleanup(handle_);
}

template <class T>
void HttpTransfer::Set(CURLoption option, T value) {
    if (setup_ != CURLE_OK) return;
    setup_ = curl_->easy_setopt(handle_, option, value);
}

void HttpTransfer::SetUp() {
    const HttpSettings& settings = HttpSettings::current();
    const long timeout = request_->timeoutSeconds();
    Set(CURLOPT_ERRORBUFFER, errorBuffer_);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(request_->url()));
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    Set(CURLOPT_CAINFO, settings.caBundlePath.c_str());
    Set(CURLOPT_TIMEOUT, timeout);
    Set(CURLOPT_CONNECTTIMEOUT, std::min(timeout, static_cast<long>(settings.connectTimeoutSeconds)));
    Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_->maxBodyBytes()));
    Set(CURLOPT_WRITEFUNCTION, &HttpTransfer::Write);
    Set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    Set(CURLOPT_HTTPGET, 1L);
    Set(CURLOPT_URL, request_->url().c_str());
}

std::size_t HttpTransfer::Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    // A body without a length announced is stopped only here.
    if (bytes > transfer.request_->maxBodyBytes() - transfer.body_.size()) {
        transfer.overCap_ = true;
        return 0;
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

bool HttpTransfer::Finish(CURLcode code) {
    long status = 0;
    if (handle_) curl_->easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) {
        request_->FailWith(HttpResult::DataProcessingError, status,
                           "reply body larger than " + std::to_string(request_->maxBodyBytes()) + " bytes");
        return false;
    }
    if (code != CURLE_OK) {
        request_->FailWith(HttpResult::ConnectionError, status, ErrorText(code));
        return false;
    }
    return request_->Receive(status, std::move(body_));
}

std::string HttpTransfer::ErrorText(CURLcode code) const {
    if (errorBuffer_[0] != '\0') return errorBuffer_;
    return curl_ ? curl_->easy_strerror(code) : "libcurl could not be opened";
}

}  // namespace engine
