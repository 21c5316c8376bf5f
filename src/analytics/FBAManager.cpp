#include "analytics/FBAManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace tc {

Ref<FBAManager> FBAManager::Instance;

void FBAManager::OnCreate() {
    if (Instance && Instance.get() != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = Ref<FBAManager>(this);
    if (!gameObject().parentObject()) KeepAcrossLoads(gameObject());
}

void FBAManager::OnFirstFrame() {
    // There is no client dependency check on this platform yet: the client is ready
    // as soon as it is configured.
    Log::Info("initSuccess ");
    InitializeAnalytics();
}

void FBAManager::InitializeAnalytics() { analyticsInitialized = true; }

void FBAManager::SelectContent(std::string eve) {
    if (!analyticsInitialized) return;
    Trace::Event("analytics", {{"name", eve}});
}

void FBAManager::Reflect(TypeBuilder<FBAManager>& t) { t.method("SelectContent", &FBAManager::SelectContent); }

}  // namespace tc
