#pragma once
// A full-screen panel of the overlay layer (an ad video, the consent form): what
// to draw and what its buttons do. While one shows, every press goes to it and
// nothing below gets it. Its times are real seconds.
//
// Positions are reference pixels of a 1080 x 1920 screen, origin bottom-left,
// fitted into the viewport like a scaled canvas. A button without a rectangle (zero
// size) is stacked with the others near the bottom. What it draws is plain data
// (Compose): the default is its title, text and buttons on the look's opaque screen
// colour; a panel of its own overrides Compose. Buttons are drawn after it with the
// look's button art.
//
//   auto form = std::make_shared<Overlay>();
//   form->title = "Privacy";
//   form->buttons.push_back({"Accept", {}, [] { ... }});
//   OverlayLayer::Push(form);   // form->Close() takes it away
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/OverlayLook.h"
#include "platform/ui/TextAnchor.h"

namespace tc {

enum class OverlayButtonStyle { Primary, Secondary, Round };

struct OverlayButton {
    OverlayButton(std::string label, Rect rect, std::function<void()> onPress,
                  OverlayButtonStyle style = OverlayButtonStyle::Primary, std::string icon = {}, bool shown = true)
        : label(std::move(label)), rect(rect), onPress(std::move(onPress)), style(style), icon(std::move(icon)), shown(shown) {}

    std::string label;
    Rect rect;  // reference pixels; zero size: laid out automatically
    std::function<void()> onPress;  // on release over the button it was pressed on
    OverlayButtonStyle style = OverlayButtonStyle::Primary;
    std::string icon;    // a picture over the button's art (a close cross)
    bool shown = true;   // a hidden button is neither drawn nor pressed
};

// One thing an overlay draws, in reference pixels.
struct OverlayPart {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    Rect rect;
    std::string sprite;  // resource path; empty: a plain quad of the colour
    Color color = Color::white();
    float fill = 1;      // share drawn, from the left (a progress bar)
    std::string text;
    float fontSize = 0;  // reference pixels
    TextAnchor align = TextAnchor::MiddleCenter;

    static OverlayPart Quad(Rect r, Color c, std::string sprite = {}) {
        OverlayPart p;
        p.rect = r;
        p.color = c;
        p.sprite = std::move(sprite);
        return p;
    }
    static OverlayPart Label(Rect r, std::string text, float size, Color c, TextAnchor align = TextAnchor::MiddleCenter) {
        OverlayPart p;
        p.kind = Kind::Text;
        p.rect = r;
        p.text = std::move(text);
        p.fontSize = size;
        p.color = c;
        p.align = align;
        return p;
    }
};

class Overlay {
public:
    virtual ~Overlay() = default;

    std::string title;
    std::string text;
    std::vector<OverlayButton> buttons;
    OverlayLook look;

    // Real seconds since it was pushed.
    float shownSeconds() const { return shownSeconds_; }
    bool closed() const { return closed_; }
    // Takes it off the layer (at once; safe inside its own button handler).
    void Close();

    // Each frame while it is on the layer, real seconds (a video's clock).
    virtual void Update(float realDelta) {}
    virtual void OnShow() {}
    virtual void OnClose() {}
    // What it draws below its buttons, first drawn first.
    virtual void Compose(std::vector<OverlayPart>& out) const;

    // Shown buttons with their final rectangles (reference pixels).
    std::vector<OverlayButton> LaidOutButtons() const;
    int pressedButton() const { return pressed_; }  // index into LaidOutButtons()

private:
    friend class OverlayLayer;
    float shownSeconds_ = 0;
    bool closed_ = false;
    int pressed_ = -1;  // index of the button held down, -1 none
};

}  // namespace tc
