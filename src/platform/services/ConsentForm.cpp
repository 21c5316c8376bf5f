#include "platform/services/ConsentForm.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/MainThread.h"
#include "platform/services/OverlayStyle.h"
#include "platform/ui/OverlayLayer.h"

namespace tc {

// A card of the game's own kind over the dimmed game, with the two answers as
// buttons of its art; the card and the shade take every press while it shows.
class ConsentOverlay : public Overlay {
public:
    explicit ConsentOverlay(std::shared_ptr<ConsentForm> form) : form_(std::move(form)) {
        title = "Your privacy";
        text = "We and our partners use data on this device to show ads and measure how the game is played.";
        look = OverlayStyle::Look();
        buttons.push_back({"Consent", {190, 660, 700, 170}, [this] { Answer(true); }, OverlayButtonStyle::Primary});
        buttons.push_back(
            {"Do not consent", {190, 470, 700, 170}, [this] { Answer(false); }, OverlayButtonStyle::Secondary});
    }
    void Compose(std::vector<OverlayPart>& out) const override {
        constexpr Rect card{90, 410, 900, 1100};  // the card picture's own shape
        out.push_back(OverlayPart::Quad({0, 0, 1080, 1920}, look.shade));
        // The card is opaque even without its picture: nothing of the game shows through it.
        Color plate = look.card.empty() ? Color{1, 0.96f, 0.9f, 1} : Color::white();
        out.push_back(OverlayPart::Quad(card, plate, look.card));
        out.push_back(OverlayPart::Label({130, 1395, 820, 110}, title, 62, look.ink));
        out.push_back(OverlayPart::Label({180, 860, 720, 500}, text, 46, look.ink, TextAnchor::MiddleCenter));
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
