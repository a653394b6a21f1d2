#pragma once

#include <string>
#include <string_view>

namespace engine {

// Replaces a file so that a crash or a failed write never leaves it half-written: the contents go
// to a temporary file beside it, which is flushed to disk and renamed over the old file.
class AtomicFile {
public:
    // An empty text on success, else what went wrong. On failure the old file is untouched.
    static std::string Write(const std::string& path, std::string_view contents);
    static std::string TemporaryPath(const std::string& path);
};

}  // namespace engine
