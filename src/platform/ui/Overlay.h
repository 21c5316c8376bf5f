#pragma once
// A full-screen panel of the overlay layer (an ad video, the consent form): what
// to draw (title, text, buttons) and what its buttons do. While one shows, every
// press goes to it and nothing below gets it. Its times are real seconds.
//
// Positions are reference pixels of a 1080 x 1920 screen, origin bottom-left,
// fitted into the viewport like a scaled canvas. A button without a rectangle (zero
// size) is stacked with the others near the bottom.
//
//   auto form = std::make_shared<Overlay>();
//   form->title = "Privacy";
//   form->buttons.push_back({"Accept", {}, [] { ... }});
//   OverlayLayer::Push(form);   // form->Close() takes it away
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tc {

struct OverlayButton {
    std::string label;
    Rect rect;  // reference pixels; zero size: laid out automatically
    std::function<void()> onPress;  // on release over the button it was pressed on
};

class Overlay {
public:
    virtual ~Overlay() = default;

    std::string title;
    std::string text;
    std::vector<OverlayButton> buttons;
    Color background{0, 0, 0, 0.85f};
    Color buttonColor{1, 1, 1, 1};
    Color textColor{1, 1, 1, 1};

    // Real seconds since it was pushed.
    float shownSeconds() const { return shownSeconds_; }
    bool closed() const { return closed_; }
    // Takes it off the layer (at once; safe inside its own button handler).
    void Close();

    // Each frame while it is on the layer, real seconds (a video's clock).
    virtual void Update(float realDelta) {}
    virtual void OnShow() {}
    virtual void OnClose() {}

    // Buttons with their final rectangles (reference pixels).
    std::vector<OverlayButton> LaidOutButtons() const;
    int pressedButton() const { return pressed_; }

private:
    friend class OverlayLayer;
    float shownSeconds_ = 0;
    bool closed_ = false;
    int pressed_ = -1;  // index of the button held down, -1 none
};

}  // namespace tc
