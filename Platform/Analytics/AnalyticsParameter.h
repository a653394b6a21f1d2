/*
 * Narrows the value types callers may pass to three stored ones, by constructor overloads, so that
 * code reading a parameter handles just text, `int64_t` and `double`.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "Core/Json.h"

namespace engine {

// One named parameter of an analytics event: text, a 64-bit whole number or a decimal.
class AnalyticsParameter {
public:
    using Value = std::variant<std::string, int64_t, double>;

    AnalyticsParameter(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}
    AnalyticsParameter(std::string name, std::string_view value) : name_(std::move(name)), value_(std::string(value)) {}
    // Without this overload a string literal would be ambiguous between the two above.
    AnalyticsParameter(std::string name, const char* value) : name_(std::move(name)), value_(std::string(value)) {}
    // `bool` is shut out, so passing one fails to compile instead of being logged as 0 or 1.
    template <std::integral T>
    requires(!std::same_as<T, bool>) AnalyticsParameter(std::string name, T value)
        : name_(std::move(name)), value_(int64_t(value)) {}
    template <std::floating_point T>
    AnalyticsParameter(std::string name, T value) : name_(std::move(name)), value_(double(value)) {}

    const std::string& name() const { return name_; }
    const Value& value() const { return value_; }
    Json ValueAsJson() const;

    // The stored type counts as well: a whole 1 and a decimal 1.0 are unequal.
    bool operator==(const AnalyticsParameter&) const = default;

private:
    std::string name_;
    Value value_;
};

}  // namespace engine
