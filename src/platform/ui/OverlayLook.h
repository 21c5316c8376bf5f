#pragma once
// The game's art and colours for the overlay layer (the toast, the ad video, the
// consent form), so that what the stand-ins show looks like the rest of the game.
// The services fill it from the setting "overlayLook"; a picture path left empty,
// or one that cannot be loaded, draws a plain quad of the colour instead.
#include <string>

#include "platform/base/Math.h"

namespace tc {

template <class T>
class TypeBuilder;

struct OverlayLook {
    std::string font;             // resource path; empty: the game's default font
    std::string card;             // a card's picture (the consent form)
    std::string primaryButton;    // the answer most players give
    std::string secondaryButton;  // the other one
    std::string roundButton;      // the video's close button and its countdown
    std::string closeIcon;
    std::string barBack, barFill;  // the video's progress
    std::string videoPicture;      // what plays in the video stand-in
    Color screen{0.12f, 0.09f, 0.16f, 1};  // an opaque full-screen overlay
    Color shade{0, 0, 0, 0.6f};            // over the game behind a card
    Color ink{0.23f, 0.16f, 0.29f, 1};     // text on a card and on light buttons
    Color light{1, 1, 1, 1};               // text on the screen colour and on dark buttons
    Color toast{0.23f, 0.16f, 0.29f, 0.94f};

    static void Reflect(TypeBuilder<OverlayLook>& t);
};

}  // namespace tc
