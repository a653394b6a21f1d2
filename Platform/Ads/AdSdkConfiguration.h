#pragma once

namespace engine {

// What the SDK started with; passed to the initialised notification.
struct AdSdkConfiguration {
    // The consent flag as it was when the SDK started.
    bool hasUserConsent = false;
};

}  // namespace engine
