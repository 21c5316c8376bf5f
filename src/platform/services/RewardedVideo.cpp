#include "platform/services/RewardedVideo.h"

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/services/MainThread.h"
#include "platform/services/OverlayStyle.h"
#include "platform/services/Settings.h"
#include "platform/ui/OverlayLayer.h"

namespace tc {

// The stand-in's video as players know one: an opaque full-screen panel with the
// title, the video's picture, a bar of the time played and, after "adCloseAfterSeconds"
// of real time, a close button in the corner (a countdown holds its place until then).
class VideoOverlay : public Overlay {
public:
    VideoOverlay(std::shared_ptr<RewardedVideo> v, float playSeconds, float closeAfter)
        : video_(std::move(v)), play_(playSeconds), closeAfter_(closeAfter) {
        title = "Rewarded video";
        look = OverlayStyle::Look();
        // Has to stay the first button, since Refresh and Compose reach it as buttons[0].
        buttons.push_back({"Close", kCorner, [this] { End(false); }, OverlayButtonStyle::Round, look.closeIcon, false});
        Refresh();
    }
    void Update(float) override {
        // Tested before Refresh, so a play time of zero or less ends as completed at the first
        // update.
        if (shownSeconds() >= play_) return End(true);
        Refresh();
    }
    void Compose(std::vector<OverlayPart>& out) const override {
        out.push_back(OverlayPart::Quad({0, 0, 1080, 1920}, look.screen));
        out.push_back(OverlayPart::Label({90, 1390, 900, 130}, title, 76, look.light));
        out.push_back(OverlayPart::Quad({60, 730, 960, 540}, look.ink));
        out.push_back(OverlayPart::Quad({370, 830, 340, 340}, Color::white(), look.videoPicture));
        out.push_back(OverlayPart::Label({90, 590, 900, 100}, "Watch to the end for your reward", 44, look.light));
        out.push_back(OverlayPart::Label({140, 450, 800, 80}, text, 46, look.light));
        OverlayPart bar = OverlayPart::Quad({140, 350, 800, 80}, Color::white(), look.barBack);
        out.push_back(bar);
        bar.sprite = look.barFill;
        // The test avoids a division by zero. With 5 s to play and 2 s shown the bar is filled to
        // 0.4.
        bar.fill = play_ > 0 ? shownSeconds() / play_ : 1;
        out.push_back(bar);
        if (!buttons[0].shown) {
            // What a real video shows where its close button will be: the seconds to wait.
            const int wait = static_cast<int>(std::ceil(closeAfter_ - shownSeconds()));
            out.push_back(OverlayPart::Quad(kCorner, {1, 1, 1, 0.55f}, look.roundButton));
            // Rounded up, so 1.5 s left reads 2. The floor of 1 covers a clock that passes
            // closeAfter_ after the last Refresh, when the button is still hidden but nothing is
            // left to wait.
            out.push_back(OverlayPart::Label(kCorner, std::to_string(wait > 0 ? wait : 1), 60, look.ink));
        }
    }
    // Ends the video once: moving video_ out makes a second call return at the top, so the
    // handlers cannot run twice. The local pointer keeps the video alive through Finish, after the
    // overlay has let go of it.
    void End(bool completed) {
        if (!video_) return;
        auto v = std::move(video_);
        Close();
        v->Finish(completed);
    }

private:
    void Refresh() {
        buttons[0].shown = shownSeconds() >= closeAfter_;
        // Rounded up like the close countdown: 5 s to play with 1.2 s shown gives "Reward in 4 s".
        text = "Reward in " + std::to_string(static_cast<int>(std::ceil(play_ - shownSeconds()))) + " s";
    }
    static constexpr Rect kCorner{900, 1740, 140, 140};  // reference pixels, top right
    // Shared ownership, so a showing video lives on when the game drops its own pointer. Null once
    // End has run.
    std::shared_ptr<RewardedVideo> video_;
    float play_, closeAfter_;
};

const char* ShowCompletionName(ShowCompletion c) { return c == ShowCompletion::Completed ? "COMPLETED" : "SKIPPED"; }

bool RewardedVideo::CanShow() const { return !used_ && !destroyed_; }

void RewardedVideo::Show(std::function<void()> onReward) {
    if (!CanShow()) {
        // Posted rather than called, so the handler does not run inside Show. The captured pointer
        // keeps the video alive until then, which requires that the video is owned by a
        // shared_ptr. The reward callback is dropped.
        MainThread::Post([self = shared_from_this()] {
            Trace::Event("ad", {{"network", self->network_}, {"kind", "rewarded"}, {"event", "failed"}});
            if (self->onFailedToShow) self->onFailedToShow("the video was already shown");
        });
        return;
    }
    if (Settings::GetBool("adShowFails", false)) {
        // A failed attempt uses the video up as well: CanShow is false from here on.
        used_ = true;
        MainThread::Post([self = shared_from_this()] {
            Trace::Event("ad", {{"network", self->network_}, {"kind", "rewarded"}, {"event", "failed"}});
            if (self->onFailedToShow) self->onFailedToShow("the video could not be shown");
        });
        return;
    }
    // Set before any handler runs, so a Show called from onShown takes the failure path instead of
    // pushing a second overlay.
    used_ = true;
    showing_ = true;
    onReward_ = std::move(onReward);
    // Remembered so that Finish restores the earlier state: audio the game had paused itself stays
    // paused after the ad.
    pausedAudioBefore_ = AudioListener::pause();
    AudioListener::set_pause(true);
    Trace::Event("ad", {{"network", network_}, {"kind", "rewarded"}, {"event", "show"}});
    OverlayLayer::Push(std::make_shared<VideoOverlay>(shared_from_this(),
                                                      static_cast<float>(Settings::GetNumber("adPlaySeconds", 5.0)),
                                                      static_cast<float>(Settings::GetNumber("adCloseAfterSeconds", 2.0))));
    // A full-screen ad takes the focus from the game, as on a phone.
    Engine::Current().SetFocus(false);
    if (onShown) onShown();
}

// Runs the handlers in a fixed order: the reward (only when completed), onCompleted, then
// onClosed. The showing flag, audio and focus are reset first, so the handlers already see the
// game as it was before the ad.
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
        // Overlays already closed are passed over, as they may still be in the list. Returning
        // right after End matters, because its handlers may change the list this loop walks.
        if (auto* v = dynamic_cast<VideoOverlay*>(o.get()); v && !o->closed()) {
            v->End(false);
            return true;
        }
    }
    return false;
}

}  // namespace tc
