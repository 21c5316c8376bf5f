#include "platform/services/ConsentForm.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/MainThread.h"
#include "platform/ui/OverlayLayer.h"

namespace tc {

class ConsentOverlay : public Overlay {
public:
    explicit ConsentOverlay(std::shared_ptr<ConsentForm> form) : form_(std::move(form)) {
        title = "Your privacy";
        text = "We and our partners use data on this device to show ads and measure how the game is played.";
        buttons.push_back({"Consent", {}, [this] { Answer(true); }});
        buttons.push_back({"Do not consent", {}, [this] { Answer(false); }});
    }
    void Answer(bool accept) {
        if (!form_) return;
        auto f = std::move(form_);
        Close();
        f->Choose(accept);
    }

private:
    std::shared_ptr<ConsentForm> form_;
};

void ConsentForm::Show(std::function<void(const std::string&)> onDismissed) {
    if (showing_) {
        MainThread::Post([onDismissed] {
            if (onDismissed) onDismissed("The consent form is already showing.");
        });
        return;
    }
    showing_ = true;
    onDismissed_ = std::move(onDismissed);
    OverlayLayer::Push(std::make_shared<ConsentOverlay>(shared_from_this()));
    Engine::Current().SetFocus(false);
}

void ConsentForm::Choose(bool accept) {
    showing_ = false;
    PreferenceStore::SetString("ConsentChoice", accept ? "accepted" : "declined");
    Engine::Current().SetFocus(true);
    auto done = std::exchange(onDismissed_, {});
    if (done) done("");
}

bool ConsentForm::AnswerShowing(bool accept) {
    for (auto& o : OverlayLayer::Overlays()) {
        if (auto* c = dynamic_cast<ConsentOverlay*>(o.get()); c && !o->closed()) {
            c->Answer(accept);
            return true;
        }
    }
    return false;
}

}  // namespace tc
