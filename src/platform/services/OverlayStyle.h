#pragma once
// The look of what the stand-ins put on the overlay layer (the video, the consent
// form, toasts): the setting "overlayLook" read over OverlayLook's defaults, so
// they wear the game's own button art, colours and font.
//
//   overlay->look = OverlayStyle::Look();
#include "platform/ui/OverlayLook.h"

namespace tc {

class OverlayStyle {
public:
    // Main thread. A member of the wrong type keeps its default, with a warning once.
    static OverlayLook Look();
    // Hands the look to the layer's toasts.
    static void ApplyToToasts();
};

}  // namespace tc
