#pragma once

#include <string>

namespace engine {

enum class AdErrorCode {
    // Load failures.
    NoFill = 204,
    NetworkError = 1001,
    Timeout = 1002,
    // Display failures.
    NotReady = 2001,
    AlreadyShowing = 2002,
    DisplayFailed = 2003,
};

// Why a load or a display failed.
struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

}  // namespace engine
