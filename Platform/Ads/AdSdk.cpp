/*
 * Simulates an ad network behind static calls that share one state object. Load, ready and show
 * calls pass a common check, which turns them away until the start-up has finished, and then go to
 * the unit kept under their format and identifier. Time moves only in the per-frame pump: it
 * compares the start-up deadline with the real-time clock, advances the units and hands queued
 * revenue to a worker thread. Without the pump the start-up never finishes and loads and shows
 * stay refused.
 */
#include "Ads/AdSdk.h"

#include <array>
#include <deque>
#include <map>
#include <system_error>
#include <thread>

#include "Ads/AdUnit.h"
#include "Core/Log.h"
#include "Core/MainThread.h"
#include "Core/Statics.h"
#include "Time/Time.h"

namespace engine {
namespace {

enum class Startup { NotStarted, Starting, Started };

struct RevenueDelivery {
    AdFormat format;
    std::string unit;
    AdInfo info;
};

struct AdSdkState {
    bool consent = false;
    // Tells consent that was refused from consent that was never set; both leave `consent` false.
    bool consentSet = false;
    Startup startup = Startup::NotStarted;
    double startupDoneAt = 0.0;
    AdNetworkSettings settings;
    // Keyed by the identifier alone, so an interstitial and a rewarded unit with the same
    // identifier draw from one queue.
    std::map<std::string, std::deque<AdOutcome>> scripts;
    std::array<std::map<std::string, AdUnit>, 2> units;
    std::vector<RevenueDelivery> revenue;
};

AdSdkState& State() {
    static AdSdkState state;
    return state;
}

std::map<std::string, AdUnit>& UnitsOf(AdFormat format) { return State().units[format == AdFormat::Rewarded]; }

AdUnit& UnitOf(AdFormat format, const std::string& id) {
    auto& units = UnitsOf(format);
    // Builds a unit only when the identifier is new; a known one keeps its load and its ad on
    // screen.
    return units.try_emplace(id, format, id).first->second;
}

void FinishStartup() {
    AdSdkState& s = State();
    s.startup = Startup::Started;
    // Copied now and carried by the posted call, so a consent change before the listeners run does
    // not alter what they are told.
    const AdSdkConfiguration configuration{s.consent};
    Debug::Log(std::string("Ad SDK started (user consent ") + (s.consent ? "granted" : "not granted") + ")");
    MainThread::Post([configuration] { AdSdk::initialized.Invoke(configuration); });
}

}  // namespace

ENGINE_STATIC_RESET([] { AdSdk::Reset(); });

void AdSdk::SetHasUserConsent(bool granted) {
    State().consent = granted;
    State().consentSet = true;
}

bool AdSdk::hasUserConsent() { return State().consent; }

bool AdSdk::isUserConsentSet() { return State().consentSet; }

void AdSdk::InitializeSdk(const std::string& sdkKey) {
    AdSdkState& s = State();
    // The state stays NotStarted here, so a later call with a key can still start the SDK.
    if (sdkKey.empty()) {
        Debug::LogError("Ad SDK: the start-up needs an SDK key; the SDK stays stopped");
        return;
    }
    if (s.startup != Startup::NotStarted) {
        Debug::LogWarning("Ad SDK: InitializeSdk called again; ignored");
        return;
    }
    s.startup = Startup::Starting;
    // A negative duration counts as zero. At clock 10.0 with 0.25 seconds, the first pump at or
    // after 10.25 finishes the start-up.
    s.startupDoneAt = Time::realtimeAsDouble() + std::max(0.0, s.settings.startupSeconds);
}

bool AdSdk::isInitialized() { return State().startup == Startup::Started; }

AdUnitEvents& AdSdk::EventsOf(AdFormat format) { return format == AdFormat::Rewarded ? rewarded : interstitial; }

void AdSdk::LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
bool AdSdk::IsInterstitialReady(const std::string& unit) { return IsReady(AdFormat::Interstitial, unit); }
void AdSdk::ShowInterstitial(const std::string& unit) { Show(AdFormat::Interstitial, unit); }
void AdSdk::LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
bool AdSdk::IsRewardedAdReady(const std::string& unit) { return IsReady(AdFormat::Rewarded, unit); }
void AdSdk::ShowRewardedAd(const std::string& unit) { Show(AdFormat::Rewarded, unit); }

AdNetworkSettings& AdSdk::settings() { return State().settings; }

void AdSdk::Script(const std::string& unit, std::vector<AdOutcome> outcomes) {
    State().scripts[unit] = std::deque<AdOutcome>(outcomes.begin(), outcomes.end());
}

void AdSdk::Load(AdFormat format, const std::string& unit) {
    if (Refuses(format == AdFormat::Rewarded ? "LoadRewardedAd" : "LoadInterstitial", unit)) return;
    AdSdkState& s = State();
    UnitOf(format, unit).Load(Time::realtimeAsDouble(), s.scripts[unit], s.settings);
}

bool AdSdk::IsReady(AdFormat format, const std::string& unit) {
    if (Refuses(format == AdFormat::Rewarded ? "IsRewardedAdReady" : "IsInterstitialReady", unit)) return false;
    const auto& units = UnitsOf(format);
    // A lookup only: asking about a unit that was never loaded or shown gives false and creates no
    // entry.
    const auto found = units.find(unit);
    return found != units.end() && found->second.ready();
}

void AdSdk::Show(AdFormat format, const std::string& unit) {
    if (Refuses(format == AdFormat::Rewarded ? "ShowRewardedAd" : "ShowInterstitial", unit)) return;
    // Read across both formats before the unit acts, so a rewarded ad on screen also counts
    // against an interstitial, as does the unit's own ad.
    const bool anotherShowing = AnyShowing();
    UnitOf(format, unit).Show(Time::realtimeAsDouble(), anotherShowing, State().settings);
}

bool AdSdk::Refuses(std::string_view call, const std::string& unit) {
    if (!isInitialized()) {
        Debug::LogWarning("Ad SDK: " + std::string(call) + " before the SDK has started; ignored");
        return true;
    }
    if (unit.empty()) {
        Debug::LogWarning("Ad SDK: " + std::string(call) + " without a unit identifier; ignored");
        return true;
    }
    return false;
}

bool AdSdk::AnyShowing() {
    for (const auto& units : State().units) {
        for (const auto& [id, unit] : units) {
            if (unit.showing()) return true;
        }
    }
    return false;
}

void AdSdk::Pump() {
    AdSdkState& s = State();
    const double now = Time::realtimeAsDouble();
    if (s.startup == Startup::Starting && now >= s.startupDoneAt) FinishStartup();
    for (auto& units : s.units) {
        for (auto& [id, unit] : units) unit.Pump(now, s.settings);
    }
    // Last, so revenue queued while the units were pumped goes out in the same call.
    DeliverRevenue();
}

void AdSdk::QueueRevenue(AdFormat format, const std::string& unit, const AdInfo& info) {
    State().revenue.push_back({format, unit, info});
}

void AdSdk::DeliverRevenue() {
    AdSdkState& s = State();
    if (s.revenue.empty()) return;
    // Taken out of the queue before the worker starts. The worker uses this local batch by
    // reference, which holds because the join comes before the batch goes out of scope.
    const std::vector<RevenueDelivery> batch = std::move(s.revenue);
    s.revenue.clear();
    // The frame waits for the worker, so revenue handlers never overlap main-thread work (the
    // engine log has a single writer at a time) and the revenue lands in the frame it was paid.
    try {
        std::thread worker([&batch] {
            for (const RevenueDelivery& r : batch) EventsOf(r.format).revenuePaid.Invoke(r.unit, r.info);
        });
        worker.join();
    } catch (const std::system_error& error) {
        Debug::LogError("Ad SDK: no worker thread for revenue (" + std::string(error.what()) + "); " +
                        std::to_string(batch.size()) + " revenue notifications lost");
    }
}

void AdSdk::Reset() {
    // Drops units, scripts, settings and unsent revenue together and returns the start-up to
    // NotStarted, so InitializeSdk can run again.
    State() = AdSdkState{};
    initialized = {};
    interstitial = {};
    rewarded = {};
}

}  // namespace engine
