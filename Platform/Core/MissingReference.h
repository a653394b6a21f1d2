#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown when code calls through a handle whose object was never set or has been destroyed.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
