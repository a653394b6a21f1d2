#pragma once

#include <string>

namespace engine {

// The one rule for every address a transfer goes to, the first and each redirect alike: https
// anywhere, plain http only to this machine by a name or number that is never looked up
// ("localhost", 127.x.x.x, [::1]). The address is read by the HTTP client's own parser, so the
// rule judges the host the client would connect to.
class HttpAddress {
public:
    // Empty when the address may be fetched; otherwise why it may not.
    static std::string Refusal(const std::string& url);
    // The address as the log shows it: without user, password, query or fragment.
    static std::string ForLog(const std::string& url);
};

}  // namespace engine
