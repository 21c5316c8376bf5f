#pragma once
// Stand-in for an ad network SDK: the video ad network and the mediation network
// are two instances that behave alike. Everything is asynchronous, with callbacks
// on the main thread and delays on the engine's real-time clock:
//   initialise  "adInitSeconds" (0.1 s); fails when "adInitFails" is true
//   load        "adLoadSeconds" (1 s); fills while "adFill" is true (SetFill
//               overrides it for loads from now on); a load asked for before the
//               network has initialised waits for it
//   show        see RewardedVideo ("adPlaySeconds", "adShowFails")
// The trace gets `ad` {network: "video"|"mediation", kind, event}.
//
//   auto& net = AdNetworkStandIn::Get(AdNetworkStandIn::Network::Mediation);
//   net.Initialize([](const std::string& error) { ... });
//   net.LoadRewarded(unit, request, [](std::shared_ptr<RewardedVideo> v, const std::string& error) { ... });
//
// The video network's face keyed by placement id (LoadPlacement, ShowPlacement)
// keeps the last loaded video of each placement. State lives as long as the
// running engine.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/RewardedVideo.h"

namespace tc {

struct AdRequest {
    std::vector<std::string> keywords;
};

class AdNetworkStandIn {
public:
    enum class Network { Video, Mediation };
    using InitDone = std::function<void(const std::string& error)>;  // empty: success
    using LoadDone = std::function<void(std::shared_ptr<RewardedVideo>, const std::string& error)>;

    struct ShowListener {
        std::function<void(const std::string& placement, const std::string& error)> onFailure;
        std::function<void(const std::string& placement)> onStart;
        std::function<void(const std::string& placement)> onClick;
        std::function<void(const std::string& placement, ShowCompletion)> onComplete;
    };

    // Main thread, running engine.
    static AdNetworkStandIn& Get(Network n);

    void Initialize(InitDone done, bool testMode = false);
    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    // The mediation SDK's option to raise its ad events on the main thread. Events
    // of this stand-in always arrive there; the flag is kept for what asks it.
    void SetRaiseEventsOnMainThread(bool on) { raiseOnMainThread_ = on; }
    bool raiseEventsOnMainThread() const { return raiseOnMainThread_; }

    void LoadRewarded(std::string unit, AdRequest request, LoadDone done);
    void LoadPlacement(std::string placement, std::function<void(const std::string& placement, const std::string& error)> done);
    void ShowPlacement(const std::string& placement, ShowListener listener);
    const AdRequest& lastRequest() const { return lastRequest_; }
    const std::string& name() const { return name_; }

    // Fill of both networks for loads from now on (`ads fill on|off`).
    static void SetFill(bool fill);
    // Closes the video showing now; false when none shows (`ads close`).
    static bool CloseShowingVideo() { return RewardedVideo::CloseShowing(); }

    explicit AdNetworkStandIn(std::string name) : name_(std::move(name)) {}

private:
    void Event(const char* event) const;
    std::string name_;
    bool initializing_ = false, initialized_ = false, testMode_ = false, raiseOnMainThread_ = false;
    std::vector<std::function<void()>> afterInit_;
    AdRequest lastRequest_;
    std::map<std::string, std::shared_ptr<RewardedVideo>> placements_;
};

}  // namespace tc
