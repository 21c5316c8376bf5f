#include "app/ServiceHooks.h"

#include "platform/services/AdNetworkStandIn.h"
#include "platform/services/ConsentStandIn.h"
#include "platform/services/DeviceBridge.h"

namespace tc::app {

void InstallServiceHooks(ScriptHooks& hooks, Engine& engine, const Options& o) {
    (void)engine;
    if (o.offline) DeviceBridge::SetReachable(false);
    hooks.setOnline = [](bool online) { DeviceBridge::SetReachable(online); };
    hooks.adsFill = [](bool fill) { AdNetworkStandIn::SetFill(fill); };
    hooks.adsClose = [] { return AdNetworkStandIn::CloseShowingVideo(); };
    hooks.consentAnswer = [](bool accept) { return ConsentStandIn::Answer(accept); };
}

}  // namespace tc::app
