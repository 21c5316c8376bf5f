#include "platform/services/RewardedVideo.h"

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/services/MainThread.h"
#include "platform/services/Settings.h"
#include "platform/ui/OverlayLayer.h"

namespace tc {

class VideoOverlay : public Overlay {
public:
    VideoOverlay(std::shared_ptr<RewardedVideo> v, float playSeconds) : video_(std::move(v)), play_(playSeconds) {
        title = "Rewarded video";
        buttons.push_back({"Close", {}, [this] { End(false); }});
    }
    void Update(float) override {
        const float left = play_ - shownSeconds();
        if (left <= 0) return End(true);
        text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    }
    void End(bool completed) {
        if (!video_) return;
        auto v = std::move(video_);
        Close();
        v->Finish(completed);
    }

private:
    std::shared_ptr<RewardedVideo> video_;
    float play_;
};

const char* ShowCompletionName(ShowCompletion c) { return c == ShowCompletion::Completed ? "COMPLETED" : "SKIPPED"; }

bool RewardedVideo::CanShow() const { return !used_ && !destroyed_; }

void RewardedVideo::Show(std::function<void()> onReward) {
    if (!CanShow()) {
        MainThread::Post([self = shared_from_this()] {
            Trace::Event("ad", {{"network", self->network_}, {"kind", "rewarded"}, {"event", "failed"}});
            if (self->onFailedToShow) self->onFailedToShow("the video was already shown");
        });
        return;
    }
    if (Settings::GetBool("adShowFails", false)) {
        used_ = true;
        MainThread::Post([self = shared_from_this()] {
            Trace::Event("ad", {{"network", self->network_}, {"kind", "rewarded"}, {"event", "failed"}});
            if (self->onFailedToShow) self->onFailedToShow("the video could not be shown");
        });
        return;
    }
    used_ = true;
    showing_ = true;
    onReward_ = std::move(onReward);
    pausedAudioBefore_ = AudioListener::pause();
    AudioListener::set_pause(true);
    Trace::Event("ad", {{"network", network_}, {"kind", "rewarded"}, {"event", "show"}});
    OverlayLayer::Push(std::make_shared<VideoOverlay>(shared_from_this(),
                                                      static_cast<float>(Settings::GetNumber("adPlaySeconds", 5.0))));
    // A full-screen ad takes the focus from the game, as on a phone.
    Engine::Current().SetFocus(false);
    if (onShown) onShown();
}

void RewardedVideo::Finish(bool completed) {
    showing_ = false;
    AudioListener::set_pause(pausedAudioBefore_);
    Engine::Current().SetFocus(true);
    if (completed) {
        Trace::Event("ad", {{"network", network_}, {"kind", "rewarded"}, {"event", "complete"}});
        if (onReward_) onReward_();
    }
    Trace::Event("ad", {{"network", network_}, {"kind", "rewarded"}, {"event", "close"}});
    auto self = shared_from_this();  // a handler may drop the last holder
    if (onCompleted) onCompleted(completed ? ShowCompletion::Completed : ShowCompletion::Skipped);
    if (onClosed) onClosed();
}

bool RewardedVideo::CloseShowing() {
    for (auto& o : OverlayLayer::Overlays()) {
        if (auto* v = dynamic_cast<VideoOverlay*>(o.get()); v && !o->closed()) {
            v->End(false);
            return true;
        }
    }
    return false;
}

}  // namespace tc
