/*
 * Lists the results a readiness check can end with and gives each a text form.
 */
#pragma once

#include <string_view>

namespace engine {

// The outcome of the analytics SDK's readiness check.
enum class DependencyStatus { Available, Missing, UpdateRequired, Disabled, Failed };

constexpr std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Disabled:
            return "Disabled";
        // Failed shares the final return with values outside the enumerators, so the function
        // yields a text for those too.
        case DependencyStatus::Failed:
            break;
    }
    return "Failed";
}

}  // namespace engine
