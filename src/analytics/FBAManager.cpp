/*
 * Starts the analytics client in the background and passes events on to it. OnFirstFrame launches
 * the dependency check, whose continuation calls InitializeAnalytics when the status is Available.
 * The atomic flag set there is what SelectContent tests before it logs. Standard exceptions thrown
 * by client calls are caught in these methods, so they do not spread into the game.
 */
#include "analytics/FBAManager.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Settings.h"

namespace tc {

PerEngine<Ref<FBAManager>> FBAManager::Instance;

void FBAManager::OnCreate() {
    if (Instance && Instance.get() != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = Ref<FBAManager>(this);
    // Only an object without a parent is marked to be kept; a child is not marked itself.
    if (!gameObject().parentObject()) KeepAcrossLoads(gameObject());
}

void FBAManager::OnFirstFrame() {
    try {
        // The continuation runs on a worker thread; the Keep holds this component's
        // memory until it has written the flag.
        AnalyticsClient::CheckAndFixDependenciesAsync([self = Keep<FBAManager>(this)](DependencyStatus status) {
            if (status == DependencyStatus::Available) {
                self.get()->InitializeAnalytics();
            } else {
                char msg[160];
                // The text is cut to 159 characters plus the terminator, so a long message is
                // shortened and cannot overrun the buffer.
                std::snprintf(msg, sizeof msg, AnalyticsClient::kDependencyFailureMessage, DependencyStatusName(status));
                Log::Error(msg);
            }
            Log::Info(std::string("Result Value ") + DependencyStatusName(status));
        });
        // Says that the check was started, not that it succeeded. The outcome is in the "Result
        // Value" line, which may come before or after this one.
        Log::Info("initSuccess ");
    } catch (const std::exception&) {
        Log::Info("initfail");
    }
}

// Worker thread. A failure leaves the client unready for the run, silently.
void FBAManager::InitializeAnalytics() {
    try {
        AnalyticsClient::DefaultInstance();
        AnalyticsClient::SetAnalyticsCollectionEnabled(true);
        AnalyticsClient::SetUserProperty(AnalyticsClient::kUserPropertySignUpMethod,
                                         Settings::GetString("analyticsSignUpMethod"));
        AnalyticsClient::SetSessionTimeoutDuration(30 * 60);
        // Set last: a throw above leaves it false, and a thread that reads true also sees the
        // finished set-up.
        analyticsInitialized = true;
    } catch (const std::exception&) {
    }
}

void FBAManager::SelectContent(std::string eve) {
    if (!analyticsInitialized) return;
    try {
        AnalyticsClient::LogEvent(eve);
    } catch (const std::exception&) {
    }
}

void FBAManager::Reflect(TypeBuilder<FBAManager>& t) {
    t.method("SelectContent", &FBAManager::SelectContent);
}

}  // namespace tc
