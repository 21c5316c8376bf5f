#include "platform/services/AnalyticsClient.h"

#include <fstream>
#include <map>
#include <mutex>

#include "platform/core/DateTime.h"
#include "platform/core/EngineError.h"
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

std::mutex gMutex;
bool gAvailable = false;
bool gCollecting = false;
std::map<std::string, std::string> gUserProperties;
double gSessionTimeout = 1800;

DependencyStatus StatusFromSetting() {
    const std::string name = Settings::GetString("analyticsDependencyStatus", "Available");
    for (auto& [s, n] : kNames)
        if (name == n) return s;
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
        const DependencyStatus status = StatusFromSetting();
        MainThread::RunOnWorker([status, continuation = std::move(continuation)] {
            {
                std::lock_guard lock(gMutex);
                gAvailable = status == DependencyStatus::Available;
            }
            if (continuation) continuation(status);
        });
    });
}

AnalyticsClient& AnalyticsClient::DefaultInstance() {
    static AnalyticsClient app;
    std::lock_guard lock(gMutex);
    if (!gAvailable) throw EngineError("the analytics client has not passed its dependency check");
    return app;
}

void AnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(gMutex);
    gCollecting = enabled && gAvailable;
}

void AnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(gMutex);
    gUserProperties[name] = value;
}

void AnalyticsClient::SetSessionTimeoutDuration(double seconds) {
    std::lock_guard lock(gMutex);
    gSessionTimeout = seconds;
}

void AnalyticsClient::LogEvent(const std::string& name) {
    std::lock_guard lock(gMutex);
    if (!gCollecting) return;
    nlohmann::json line = {{"name", name}, {"time", DateTime::Now().ToString("o")}};
    std::ofstream out(AppData::Dir() / "analytics.jsonl", std::ios::app);
    out << line.dump() << "\n";
    if (!out) Log::Warning("analytics: cannot append to analytics.jsonl");
    Trace::Event("analytics", {{"name", name}});
}

void AnalyticsClient::Reset() {
    std::lock_guard lock(gMutex);
    gAvailable = false;
    gCollecting = false;
    gUserProperties.clear();
    gSessionTimeout = 1800;
}

}  // namespace tc
