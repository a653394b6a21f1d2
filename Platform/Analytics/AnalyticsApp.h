#pragma once

#include <string>

namespace engine {

// The handle of the analytics SDK's default app, given once the readiness check succeeded.
class AnalyticsApp {
public:
    explicit AnalyticsApp(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace engine
