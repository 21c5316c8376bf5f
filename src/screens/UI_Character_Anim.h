#pragma once
// The character picture beside a dialogue box: its loop BlinkEye shows and hides
// one image on real time, so it goes on while the game is paused, and leaves the
// image as it is while isStatic (the typer sets it when its line is complete).
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Reflection.h"

namespace tc {

class Image;

class UI_Character_Anim : public Component {
public:
    Ref<Image> target_Img;
    float CloseTime = 0;  // real seconds the image stays hidden
    float OpenTime = 0;   // real seconds the image stays shown
    bool isStatic = false;
    // Made before the first frame; until then a wait counts as one frame, so the
    // first shown phase after the first activation lasts a frame.
    std::optional<WaitForSecondsRealtime> wait1;
    std::optional<WaitForSecondsRealtime> wait2;

    void StartEyeBlinking();

    void OnActivate() override;
    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<UI_Character_Anim>& t);

private:
    Routine BlinkEye();
};

}  // namespace tc
