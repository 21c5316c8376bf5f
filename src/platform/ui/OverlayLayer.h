#pragma once
// The one layer above every canvas, present without a window too: the toast and
// the full-screen overlays. It is the first to see the pointer: while a full-screen
// overlay shows, every press goes to the top one (its buttons by rectangle) and
// nothing below gets it. Everything here counts real time. State lives as long as
// the running engine.
//
//   OverlayLayer::ShowToast("Ad Not Available");   // trace `toast` {msg}
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiDrawList.h"

namespace tc {

class OverlayLayer {
public:
    // Queues a short message; toasts show one after another, each for `seconds`.
    static void ShowToast(std::string msg, float seconds = 2);
    // The art and colours of toasts from now on (overlays carry their own).
    static void SetLook(const OverlayLook& look);
    // The toast showing now, if any.
    static std::optional<std::string> CurrentToast();

    static void Push(std::shared_ptr<Overlay> overlay);
    static void Remove(const Overlay& overlay);
    // The top full-screen overlay, or null.
    static std::shared_ptr<Overlay> Top();
    static bool HasFullScreenOverlay() { return Top() != nullptr; }
    static std::vector<std::shared_ptr<Overlay>> Overlays();  // bottom to top

    // Viewport pixels to the overlay's reference pixels and back.
    static Vector2 ScreenToReference(Vector2 screen);
    static Rect ReferenceToScreen(Rect reference);
    // What the layer draws this frame, after every canvas: the overlays bottom to
    // top, then the toast (OverlayDrawing.cpp).
    static void AppendDrawItems(std::vector<UiDrawItem>& out);
    // Text wrapped at spaces into lines of at most maxChars characters; a word longer
    // than a line (a web address) is broken after one of its separators, or at the limit.
    static std::string WrapLines(const std::string& text, size_t maxChars);
    static int LineCount(const std::string& text);

    // Per-engine state, owned by the UI system.
    struct State {
        struct Toast {
            std::string msg;
            float seconds;
        };
        std::deque<Toast> toasts;  // front is showing
        float toastShown = 0;      // real seconds the front toast has shown
        std::vector<std::shared_ptr<Overlay>> overlays;
        std::shared_ptr<Overlay> pressedOn;  // the overlay that took the current press
        OverlayLook look;                    // of the toasts

        void Advance(float realDelta);
        void PointerDown(Vector2 screen);
        void PointerUp(Vector2 screen);
        void DropClosed();
    };
};

}  // namespace tc
