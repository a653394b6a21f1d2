#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Analytics/AnalyticsParameter.h"

namespace engine {

// An event as the analytics SDK recorded it.
struct AnalyticsRecord {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    // When it was logged: UTC, "2024-05-01T12:00:00.123Z".
    std::string time;

    const AnalyticsParameter* Find(std::string_view parameterName) const {
        for (const AnalyticsParameter& p : parameters) {
            if (p.name() == parameterName) return &p;
        }
        return nullptr;
    }
};

}  // namespace engine
