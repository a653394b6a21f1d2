#pragma once

#include <concepts>
#include <cstddef>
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
// "time": ...}, to analytics.jsonl in the data folder, and the latest are kept in memory. Event
// and parameter names are letters, digits and underscores, start with a letter and have at most
// 40 characters; an event with a bad name is dropped, and so is a parameter with a bad or
// repeated name, each with a warning. Logging events is safe from any thread; the readiness
// check is started on the main thread. All state resets at boot (the file is kept).
//
// The file is written as the preference store treats its own: only a regular file, never through
// a link and never waiting on what sits at the path (a pipe would hold the game for ever); a line
// is written whole or not at all, so a full disk leaves no torn line. A file that would grow past
// kMaxFileBytes is moved to analytics.jsonl.1, replacing an older one, and a new file begins.
class Analytics {
public:
    using Parameter = AnalyticsParameter;

    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    // Events kept in memory for Logged(); older ones are only in the file.
    static constexpr std::size_t kKeptRecords = 1000;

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

    // The last kKeptRecords events logged since boot, in order.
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
