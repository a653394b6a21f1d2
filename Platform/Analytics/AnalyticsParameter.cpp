/*
 * Converts whichever alternative the variant holds, so text becomes a JSON string and numbers stay
 * numbers.
 */
#include "Analytics/AnalyticsParameter.h"

namespace engine {

Json AnalyticsParameter::ValueAsJson() const {
    return std::visit([](const auto& v) { return Json(v); }, value_);
}

}  // namespace engine
