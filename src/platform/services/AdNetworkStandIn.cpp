/*
 * Imitates ad loading and showing with timers. Initialize has to come before a load: unless it is
 * set to fail, loads asked for during its delay queue up and start when the delay ends. A load
 * ends in a RewardedVideo or an error text, and the placement calls build on that by keeping the
 * loaded video until it is shown. Both networks and the fill override sit in one engine-bound
 * state, so Get and SetFill throw without a running engine.
 */
#include "platform/services/AdNetworkStandIn.h"

#include <optional>
#include <utility>

#include "platform/core/EngineLocal.h"
#include "platform/core/Trace.h"
#include "platform/services/MainThread.h"
#include "platform/services/Settings.h"

namespace tc {

namespace {
struct Networks {
    explicit Networks(Engine&) {}
    AdNetworkStandIn video{"video"};
    AdNetworkStandIn mediation{"mediation"};
    // Empty until SetFill is called; from then on it outranks the "adFill" setting for both
    // networks.
    std::optional<bool> fill;
};
EngineLocal<Networks> gNetworks;

Networks& Require() {
    Networks* n = gNetworks.Get();
    if (!n) throw EngineError("the ad networks need a running engine");
    return *n;
}

bool Fill() {
    Networks& n = Require();
    return n.fill ? *n.fill : Settings::GetBool("adFill", true);
}
}  // namespace

AdNetworkStandIn& AdNetworkStandIn::Get(Network n) {
    Networks& all = Require();
    return n == Network::Video ? all.video : all.mediation;
}

void AdNetworkStandIn::SetFill(bool fill) { Require().fill = fill; }

void AdNetworkStandIn::Event(const char* event) const {
    Trace::Event("ad", {{"network", name_}, {"kind", "rewarded"}, {"event", event}});
}

void AdNetworkStandIn::Initialize(InitDone done, bool testMode) {
    testMode_ = testMode;
    Event("init");
    const bool fails = Settings::GetBool("adInitFails", false);
    // Set before the delay so that loads made during it queue up instead of failing as
    // uninitialised.
    if (!fails) initializing_ = true;
    MainThread::After(Settings::GetNumber("adInitSeconds", 0.1), [this, fails, done = std::move(done)] {
        if (fails) {
            if (done) done("the ad network could not start");
            return;
        }
        // Set before done runs, so a load made inside done starts directly instead of joining the
        // queue.
        initialized_ = true;
        auto waiting = std::exchange(afterInit_, {});
        if (done) done("");
        for (auto& w : waiting) w();
    });
}

void AdNetworkStandIn::LoadRewarded(std::string unit, AdRequest request, LoadDone done) {
    lastRequest_ = std::move(request);
    Event("load");
    if (!initialized_ && !initializing_) {
        MainThread::Post([this, done = std::move(done)] {
            Event("failed");
            if (done) done(nullptr, "The ad network has not been initialised.");
        });
        return;
    }
    auto load = [this, unit = std::move(unit), done = std::move(done)] {
        // Fill is settled when the load starts, so a SetFill during the wait affects later loads
        // only. With the default delays, a load queued right after Initialize starts at 0.1 s and
        // ends at about 1.1 s.
        const bool fill = Fill();
        MainThread::After(Settings::GetNumber("adLoadSeconds", 1.0), [this, fill, unit, done] {
            if (!fill) {
                Event("failed");
                if (done) done(nullptr, "No fill.");
                return;
            }
            Event("loaded");
            if (done) done(std::make_shared<RewardedVideo>(name_, unit), "");
        });
    };
    if (initialized_) return load();
    afterInit_.push_back(std::move(load));
}

void AdNetworkStandIn::LoadPlacement(std::string placement,
                                     std::function<void(const std::string&, const std::string&)> done) {
    LoadRewarded(placement, {}, [this, placement, done](std::shared_ptr<RewardedVideo> v, const std::string& error) {
        // Stored before done runs, so done may show it at once. A failed load leaves an earlier
        // video in place.
        if (v) placements_[placement] = std::move(v);
        if (done) done(placement, error);
    });
}

void AdNetworkStandIn::ShowPlacement(const std::string& placement, ShowListener listener) {
    auto it = placements_.find(placement);
    if (it == placements_.end() || !it->second->CanShow()) {
        MainThread::Post([this, placement, listener] {
            Event("failed");
            if (listener.onFailure) listener.onFailure(placement, "The placement is not ready.");
        });
        return;
    }
    auto video = std::move(it->second);
    // Removed before showing, so one load serves one show.
    placements_.erase(it);
    video->onShown = [placement, listener] {
        if (listener.onStart) listener.onStart(placement);
    };
    video->onFailedToShow = [placement, listener](const std::string& error) {
        if (listener.onFailure) listener.onFailure(placement, error);
    };
    video->onCompleted = [placement, listener](ShowCompletion c) {
        if (listener.onComplete) listener.onComplete(placement, c);
    };
    video->Show();
}

}  // namespace tc
