#pragma once
// The consent form of the consent stand-in: a full-screen overlay with two
// choices. While it shows, the app has lost focus. The answer is kept in the
// preference store ("ConsentChoice": "accepted" or "declined").
#include <functional>
#include <memory>
#include <string>

namespace tc {

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    // onDismissed runs on the main thread once the player has chosen; a form that
    // is already showing reports an error instead.
    void Show(std::function<void(const std::string& error)> onDismissed);
    bool showing() const { return showing_; }
    // Answers the form showing now; false when none shows.
    static bool AnswerShowing(bool accept);

private:
    friend class ConsentOverlay;
    void Choose(bool accept);
    std::function<void(const std::string&)> onDismissed_;
    bool showing_ = false;
};

}  // namespace tc
