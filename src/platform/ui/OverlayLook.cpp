/*
 * Lists the fields of OverlayLook for reflection, pairing each with the name it goes by in data.
 */
#include "platform/ui/OverlayLook.h"

#include "platform/core/Reflection.h"

namespace tc {

// A field added to the struct stays unknown to reflection until it is listed here too; renaming a
// string changes the key, not the member.
void OverlayLook::Reflect(TypeBuilder<OverlayLook>& t) {
    t.field("font", &OverlayLook::font)
        .field("card", &OverlayLook::card)
        .field("primaryButton", &OverlayLook::primaryButton)
        .field("secondaryButton", &OverlayLook::secondaryButton)
        .field("roundButton", &OverlayLook::roundButton)
        .field("closeIcon", &OverlayLook::closeIcon)
        .field("barBack", &OverlayLook::barBack)
        .field("barFill", &OverlayLook::barFill)
        .field("videoPicture", &OverlayLook::videoPicture)
        .field("screen", &OverlayLook::screen)
        .field("shade", &OverlayLook::shade)
        .field("ink", &OverlayLook::ink)
        .field("light", &OverlayLook::light)
        .field("toast", &OverlayLook::toast);
}

}  // namespace tc
