/*
 * Fills the service callbacks of a script run with small lambdas that forward to static device, ad
 * and consent calls, and builds a fresh solver for each solve command.
 */
#include "app/ServiceHooks.h"

#include "app/Solver.h"
#include "level/GameManager.h"
#include "platform/core/Log.h"

#include "platform/services/AdNetworkStandIn.h"
#include "platform/services/ConsentStandIn.h"
#include "platform/services/DeviceBridge.h"

namespace tc::app {

void InstallServiceHooks(ScriptHooks& hooks, Engine& engine, const Options& o) {
    if (o.offline) DeviceBridge::SetReachable(false);
    hooks.setOnline = [](bool online) { DeviceBridge::SetReachable(online); };
    hooks.adsFill = [](bool fill) { AdNetworkStandIn::SetFill(fill); };
    hooks.adsClose = [] { return AdNetworkStandIn::CloseShowingVideo(); };
    hooks.consentAnswer = [](bool accept) { return ConsentStandIn::Answer(accept); };
    // hooks.frame and hooks.capReached are copied here, so both must be set before this call;
    // engine is held by reference and must outlive the hooks.
    hooks.solve = [&engine, frame = hooks.frame, cap = hooks.capReached, reaction = o.reaction, speed = o.dragSpeed](int steps) {
        auto enough = [cap, steps] {
            if (cap && cap()) return true;
            const GameManager* gm = GameManager::Instance.get();
            // With steps at 0 only the cap or the level's end stops the solve.
            return steps > 0 && gm && gm->totalTasksCompleted >= steps;
        };
        Solver solver(engine, frame, enough);
        solver.SetPace(reaction, speed);
        if (solver.SolveLevel() == Solver::Outcome::Failed) Log::Warning("solve: the level failed before the solver finished it");
    };
}

}  // namespace tc::app
