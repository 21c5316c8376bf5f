/*
 * Appends named events as JSON lines to a file in the app data folder, once a dependency check has
 * passed and collection is switched on. The order matters: CheckAndFixDependenciesAsync, then
 * DefaultInstance and SetAnalyticsCollectionEnabled, then LogEvent. The state belongs to the
 * engine and is reached from several threads, so one mutex guards it. Without a running engine the
 * setters throw, while LogEvent returns silently.
 */
#include "platform/services/AnalyticsClient.h"

#include <fstream>
#include <map>
#include <mutex>

#include "platform/core/DateTime.h"
#include "platform/base/EngineError.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/data/AppData.h"
#include "platform/services/MainThread.h"
#include "platform/services/Settings.h"

namespace tc {

namespace {
constexpr std::pair<DependencyStatus, const char*> kNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};

// The engine's client: its thread and its workers reach it.
struct ClientState {
    // Guards the fields below. It is not recursive, so no callback may run while it is held.
    std::mutex mu;
    bool available = false;
    bool collecting = false;
    std::map<std::string, std::string> userProperties;
    double sessionTimeout = 1800;
};

EngineLocal<ClientState> gClient;

// The returned pointer shares ownership, so the state outlives the call even if the engine lets go
// of it meanwhile.
std::shared_ptr<ClientState> Client(const char* who) {
    if (auto c = gClient.Shared()) return c;
    throw EngineError(std::string(who) + " needs a running engine");
}

DependencyStatus StatusFromSetting() {
    const std::string name = Settings::GetString("analyticsDependencyStatus", "Available");
    for (auto& [s, n] : kNames)
        if (name == n) return s;
    // A setting that matches no name lands here and so counts as not available.
    return DependencyStatus::UnavailableOther;
}
}  // namespace

const char* DependencyStatusName(DependencyStatus s) {
    for (auto& [st, n] : kNames)
        if (st == s) return n;
    return "UnavailableOther";
}

void AnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    const double seconds = Settings::GetNumber("analyticsCheckSeconds", 0.2);
    MainThread::After(seconds, [continuation = std::move(continuation)]() mutable {
        // Read after the delay, so a setting changed while waiting still counts.
        const DependencyStatus status = StatusFromSetting();
        // Made here, on the engine's thread: the worker only finds what exists.
        MainThread::RunOnWorker([status, c = Client("AnalyticsClient"), continuation = std::move(continuation)] {
            {
                std::lock_guard lock(c->mu);
                c->available = status == DependencyStatus::Available;
            }
            // Called with the lock released: a continuation that calls DefaultInstance takes the
            // same mutex and would otherwise deadlock.
            if (continuation) continuation(status);
        });
    });
}

AnalyticsClient& AnalyticsClient::DefaultInstance() {
    static AnalyticsClient app;  // holds nothing: the state is the engine's
    auto c = Client("AnalyticsClient::DefaultInstance");
    std::lock_guard lock(c->mu);
    if (!c->available) throw EngineError("the analytics client has not passed its dependency check");
    return app;
}

void AnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
    auto c = Client("AnalyticsClient::SetAnalyticsCollectionEnabled");
    std::lock_guard lock(c->mu);
    // Enabling before the check has passed leaves this false, and the request is not remembered:
    // the caller has to enable again afterwards.
    c->collecting = enabled && c->available;
}

void AnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
    auto c = Client("AnalyticsClient::SetUserProperty");
    std::lock_guard lock(c->mu);
    c->userProperties[name] = value;
}

void AnalyticsClient::SetSessionTimeoutDuration(double seconds) {
    auto c = Client("AnalyticsClient::SetSessionTimeoutDuration");
    std::lock_guard lock(c->mu);
    c->sessionTimeout = seconds;
}

void AnalyticsClient::LogEvent(const std::string& name) {
    auto c = gClient.Shared();
    if (!c) return;  // no client: nothing collects
    // Held across the append, so events logged from two threads cannot mix their lines.
    std::lock_guard lock(c->mu);
    if (!c->collecting) return;
    nlohmann::json line = {{"name", name}, {"time", DateTime::Now().ToString("o")}};
    std::ofstream out(AppData::Dir() / "analytics.jsonl", std::ios::app);
    out << line.dump() << "\n";
    // A file that could not be opened shows up here too, since writing to it does nothing. The
    // trace event follows either way.
    if (!out) Log::Warning("analytics: cannot append to analytics.jsonl");
    Trace::Event("analytics", {{"name", name}});
}

}  // namespace tc
