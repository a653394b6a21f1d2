#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Analytics/AnalyticsApp.h"
#include "Analytics/AnalyticsParameter.h"
#include "Analytics/AnalyticsRecord.h"
#include "Analytics/DependencyCheck.h"

namespace engine {

// The analytics SDK. Events are appended as JSON lines, {"name": ..., "params": {...},
// "time": ...}, to analytics.jsonl in the data folder, and kept in memory. Event and parameter
// names are letters, digits and underscores, start with a letter and have at most 40
// characters; an event with a bad name is dropped, and so is a parameter with a bad or repeated
// name, each with a warning. Logging events is safe from any thread; the readiness check is
// started on the main thread. All state resets at boot (the file is kept).
class Analytics {
public:
    using Parameter = AnalyticsParameter;

    // Completes at the frame's next analytics pump (after routines) with the status set by
    // SetDependencyStatus, Available unless a test says otherwise; its continuations run on a
    // worker thread.
    static std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync();
    // The default app once a check has completed as Available; before that, null and a warning.
    static std::shared_ptr<AnalyticsApp> DefaultApp();

    static void LogEvent(std::string_view name);
    template <class V>
    requires std::constructible_from<Parameter, std::string, V>
    static void LogEvent(std::string_view name, std::string parameterName, V&& value) {
        LogEvent(name, std::vector<Parameter>{Parameter(std::move(parameterName), std::forward<V>(value))});
    }
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

    // Every event logged since boot, in order.
    static std::vector<AnalyticsRecord> Logged();

    static void SetDependencyStatus(DependencyStatus status);
    static bool IsValidName(std::string_view name);

    // Engine only: completes the checks started before this frame's pump.
    static void Pump();
    static void Reset();

private:
    static void Append(AnalyticsRecord record);
};

}  // namespace engine
