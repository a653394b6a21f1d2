#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Limits and trust settings of every HTTP request; back to these defaults at every boot.
// A request reads them when it starts.
struct HttpSettings {
    // Largest body a text request accepts.
    std::size_t maxTextBytes = 256u << 10;
    // Largest picture file a picture request accepts.
    std::size_t maxImageBytes = 8u << 20;
    // Largest decoded picture, width * height * 4 bytes.
    std::size_t imageBudgetBytes = 16u << 20;
    // Capped by the request's own time-out.
    int connectTimeoutSeconds = 10;
    // Certificates of the authorities a TLS server must chain to.
    std::string caBundlePath = "/etc/ssl/certs/ca-certificates.crt";

    static HttpSettings& current();
};

}  // namespace engine
