#pragma once
// The analytics service's client. Start-up is an asynchronous dependency check
// whose continuation runs on a worker thread, as the phone SDK's does; the
// outcome is the setting "analyticsDependencyStatus" (a status name, "Available"
// by default) and the check takes "analyticsCheckSeconds" of real time (0.2 s),
// counted on the engine's clock before the worker starts.
//
// Logged events are appended to "analytics.jsonl" in the app data directory (one
// JSON object per line: name and local time "o") and written to the trace as
// `analytics` {name}. Nothing leaves the device. Every call is thread-safe. The
// client's state is the running engine's: a fresh engine has a client that has
// not been checked.
//
//   AnalyticsClient::CheckAndFixDependenciesAsync([](DependencyStatus s) { ... });  // worker thread
//   AnalyticsClient::LogEvent("Ent_S_1");
#include <functional>
#include <string>

namespace tc {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus s);

class AnalyticsClient {
public:
    // Main thread. The continuation runs once, on a worker thread.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // The client object of the app; throws EngineError before a successful check.
    static AnalyticsClient& DefaultInstance();

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetSessionTimeoutDuration(double seconds);
    // Dropped while collection is off.
    static void LogEvent(const std::string& name);

    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";
    // The message written when the check fails: "%s" becomes the status name.
    static constexpr const char* kDependencyFailureMessage = "Could not resolve all analytics dependencies: %s";
};

}  // namespace tc
