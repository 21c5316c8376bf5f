#pragma once
// One rewarded video held from an ad network stand-in. Shown, it is an opaque
// full-screen overlay that plays for "adPlaySeconds" of real time (5 s); its close
// button appears after "adCloseAfterSeconds" (2 s), as on a real video. Closing
// early is allowed and still counts as closed (the completion then says Skipped). While it shows, the app has lost focus and the game's audio is paused.
// Events come on the main thread. Single use: once shown it cannot show again.
//
//   video->onClosed = [] { ... };
//   if (video->CanShow()) video->Show([] { /* reward earned */ });
#include <functional>
#include <memory>
#include <string>

namespace tc {

enum class ShowCompletion { Completed = 0, Skipped = 1 };
const char* ShowCompletionName(ShowCompletion c);

class RewardedVideo : public std::enable_shared_from_this<RewardedVideo> {
public:
    RewardedVideo(std::string network, std::string unit) : network_(std::move(network)), unit_(std::move(unit)) {}

    std::function<void()> onShown;
    std::function<void(ShowCompletion)> onCompleted;  // before onClosed
    std::function<void()> onClosed;
    std::function<void(std::string error)> onFailedToShow;

    bool CanShow() const;
    // onReward runs when the video played to its end. A video that cannot show
    // raises onFailedToShow at the next frame instead.
    void Show(std::function<void()> onReward = {});
    // Forgets it; a showing video goes on to its end.
    void Destroy() { destroyed_ = true; }
    bool showing() const { return showing_; }
    const std::string& unit() const { return unit_; }
    const std::string& network() const { return network_; }

    // Closes the video showing now, if any (the automation's `ads close`).
    static bool CloseShowing();

private:
    friend class VideoOverlay;
    void Finish(bool completed);
    std::string network_, unit_;
    std::function<void()> onReward_;
    bool used_ = false, showing_ = false, destroyed_ = false;
    bool pausedAudioBefore_ = false;
};

}  // namespace tc
