/*
 * Blinks an image in an endless routine started on each activation: shown for OpenTime, hidden for
 * CloseTime, then one frame more.
 */
#include "screens/UI_Character_Anim.h"

#include "platform/ui/Image.h"

namespace tc {

void UI_Character_Anim::OnFirstFrame() {
    wait1.emplace(OpenTime);
    wait2.emplace(CloseTime);
}

void UI_Character_Anim::OnActivate() { StartEyeBlinking(); }

void UI_Character_Anim::StartEyeBlinking() { StartRoutine(BlinkEye(), "BlinkEye"); }

Routine UI_Character_Anim::BlinkEye() {
    for (;;) {
        // Tested once per cycle, so a blink under way finishes first and leaves the image hidden.
        // The wait for a frame is needed, as the loop would otherwise never yield.
        if (isStatic) {
            co_await NextFrame{};
            continue;
        }
        target_Img->set_enabled(true);
        co_await wait1;
        target_Img->set_enabled(false);
        co_await wait2;
        co_await NextFrame{};
    }
}

void UI_Character_Anim::Reflect(TypeBuilder<UI_Character_Anim>& t) {
    t.field("target_Img", &UI_Character_Anim::target_Img)
        .field("CloseTime", &UI_Character_Anim::CloseTime)
        .field("OpenTime", &UI_Character_Anim::OpenTime)
        .runtime("isStatic", &UI_Character_Anim::isStatic)
        .method("StartEyeBlinking", &UI_Character_Anim::StartEyeBlinking);
}

}  // namespace tc
