/*
 * Carries one request through libcurl, from creating the easy handle to handing over the reply.
 * The constructor fixes the deadline and sets the options, and Aim checks and sets the address,
 * for the first hop and for redirects alike. Write gathers the body while the transfer runs;
 * Finish then turns the end code into a failure, another hop or a reply for the request. Setup
 * errors wait in setup_ and refusal_, so Finish must be called even for a transfer that never ran.
 */
#include "Net/HttpTransfer.h"

#include <algorithm>
#include <cctype>

#include "Net/HttpAddress.h"
#include "Net/HttpSettings.h"
#include "Time/Time.h"

namespace engine {
namespace {

constexpr int kMaxRedirects = 3;

std::string SchemeOf(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return scheme;
}

}  // namespace

HttpTransfer::HttpTransfer(std::shared_ptr<HttpRequest> request)
    : request_(std::move(request)),
      curl_(CurlLibrary::Get()),
      startFrame_(Time::frameCount()),
      deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(request_->timeoutSeconds())) {
    if (curl_) handle_ = curl_->easy_init();
    if (!handle_) {
        setup_ = CURLE_FAILED_INIT;
        return;
    }
    SetUp();
}

// The handle must have left the multi handle by now; HttpSystem removes it before letting a
// transfer go.
HttpTransfer::~HttpTransfer() {
    if (handle_) curl_->easy_cleanup(handle_);
}

// The value passes through a C variadic call, so its type must be the one the option expects: long
// as in 1L, or curl_off_t for the size cap.
template <class T>
void HttpTransfer::Set(CURLoption option, T value) {
    // The first failure sticks and later options are skipped, so one check after a row of calls
    // covers them all.
    if (setup_ != CURLE_OK) return;
    setup_ = curl_->easy_setopt(handle_, option, value);
}

void HttpTransfer::SetUp() {
    // libcurl keeps this pointer and the one given as CURLOPT_WRITEDATA, so the object must not
    // move while the handle lives.
    Set(CURLOPT_ERRORBUFFER, errorBuffer_);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, each address checked as the first one was.
    Set(CURLOPT_FOLLOWLOCATION, 0L);
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    Set(CURLOPT_CAINFO, HttpSettings::current().caBundlePath.c_str());
    Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_->maxBodyBytes()));
    Set(CURLOPT_WRITEFUNCTION, &HttpTransfer::Write);
    Set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    Set(CURLOPT_HTTPGET, 1L);
    if (setup_ != CURLE_OK) return;
    refusal_ = Aim(request_->url());
    // A code other than CURLE_OK makes HttpSystem::Start queue the transfer as ended instead of
    // running it.
    if (!refusal_.empty()) setup_ = CURLE_URL_MALFORMAT;
}

std::string HttpTransfer::Aim(const std::string& url) {
    if (const std::string refusal = HttpAddress::Refusal(url); !refusal.empty()) return "address refused: " + refusal;
    using namespace std::chrono;
    // All hops share one deadline: with 30 seconds allowed and 12 used, the next hop gets 18000
    // ms, of which connecting may take 10000 by default. Zero must not reach libcurl, where it
    // means no limit.
    const long left = long(duration_cast<milliseconds>(deadline_ - steady_clock::now()).count());
    if (left <= 0) return "timed out after a redirect";
    url_ = url;
    Set(CURLOPT_URL, url_.c_str());
    Set(CURLOPT_TIMEOUT_MS, left);
    Set(CURLOPT_CONNECTTIMEOUT_MS, std::min(left, long(HttpSettings::current().connectTimeoutSeconds) * 1000));
    if (setup_ == CURLE_OK) return "";
    return curl_ ? curl_->easy_strerror(setup_) : "libcurl could not be opened";
}

std::string HttpTransfer::Follow(const std::string& url) {
    if (redirects_ == kMaxRedirects) return "more than " + std::to_string(kMaxRedirects) + " redirects";
    // A change in either direction is refused, from http to https as well.
    if (SchemeOf(url) != SchemeOf(url_)) {
        return "redirect refused: it leaves " + SchemeOf(url_) + " for \"" + SchemeOf(url) + "\"";
    }
    ++redirects_;
    // The redirect reply's own body would otherwise be joined to the next one and count towards
    // its cap.
    body_.clear();
    errorBuffer_[0] = '\0';
    return Aim(url);
}

std::size_t HttpTransfer::Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    // The test below subtracts rather than adds, so it cannot overflow; body_ never exceeds the
    // cap. With a cap of 100 and 90 held, 10 bytes pass and 11 do not.
    const std::size_t bytes = size * count;
    // A body without a length announced is stopped only here.
    if (bytes > transfer.request_->maxBodyBytes() - transfer.body_.size()) {
        transfer.overCap_ = true;
        // Taking fewer bytes than offered makes libcurl abort with a write error.
        return 0;
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

HttpTransfer::Next HttpTransfer::Finish(CURLcode code) {
    if (!refusal_.empty()) {
        request_->FailWith(HttpResult::ConnectionError, 0, refusal_);
        return Next::Done;
    }
    long status = 0;
    if (handle_) curl_->easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    // Tested before the general error case, since the abort from Write would otherwise be reported
    // as a ConnectionError.
    if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) {
        request_->FailWith(HttpResult::DataProcessingError, status,
                           "reply body larger than " + std::to_string(request_->maxBodyBytes()) + " bytes");
        return Next::Done;
    }
    if (code != CURLE_OK) {
        request_->FailWith(HttpResult::ConnectionError, status, ErrorText(code));
        return Next::Done;
    }
    char* location = nullptr;
    // libcurl gives the target as an absolute address. A 3xx reply without one, such as a 304,
    // goes on to Receive like any other reply.
    if (status / 100 == 3 && curl_->easy_getinfo(handle_, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
        const std::string refusal = Follow(location);
        if (refusal.empty()) return Next::Redirect;
        request_->FailWith(HttpResult::ConnectionError, status, refusal);
        return Next::Done;
    }
    return request_->Receive(status, std::move(body_)) ? Next::Process : Next::Done;
}

std::string HttpTransfer::ErrorText(CURLcode code) const {
    if (errorBuffer_[0] != '\0') return errorBuffer_;
    return curl_ ? curl_->easy_strerror(code) : "libcurl could not be opened";
}

}  // namespace engine
