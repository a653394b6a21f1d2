#pragma once

namespace engine {

enum class HttpResult {
    InProgress,
    Success,
    // No reply: refused address or scheme, no connection, TLS failure, time-out, too many redirects.
    ConnectionError,
    // The server replied with a status of 400 or more.
    ProtocolError,
    // The reply could not be used: a body over its cap, a picture that does not decode.
    DataProcessingError,
};

}  // namespace engine
