#pragma once

#include <memory>
#include <string>

#include "Net/HttpImageRequest.h"
#include "Net/HttpRequest.h"

namespace engine {

// HTTP GET requests for the game, started and completed on the main thread. Addresses are
// outside input: each one a request goes to, redirects included, passes HttpAddress's rule, and
// the address reaches nothing but the HTTP client. Every failed request writes one warning
// naming the address without its credentials or query.
class Http {
public:
    static constexpr int kDefaultTimeoutSeconds = 30;

    // A text body of at most HttpSettings::maxTextBytes. A time-out of 0 or less means the default.
    static std::shared_ptr<HttpRequest> GetText(const std::string& url, int timeoutSeconds);
    // A PNG or JPEG file of at most HttpSettings::maxImageBytes, decoded when it arrives.
    static std::shared_ptr<HttpImageRequest> GetImage(const std::string& url,
                                                      int timeoutSeconds = kDefaultTimeoutSeconds);

private:
    static void Start(const std::shared_ptr<HttpRequest>& request);
};

}  // namespace engine
