#pragma once
// A sub-step that fades one sprite in or out, gradually (fadeSpeed / 10 alpha per
// second) or at once, from the alpha it had at activation. It reports to its step
// when TimeToComplete has run out after the delay; the fade goes on after that.
#include "level/SubStep.h"
#include "platform/base/Math.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/core/Reflection.h"

namespace tc {

enum class Fade { In = 0, InInstant = 1, Out = 2, OutInstant = 3 };
inline const EnumNames<Fade>& NamesOf(Fade) {
    static const EnumNames<Fade> n{"Fade", {
        {"In", Fade::In}, {"InInstant", Fade::InInstant}, {"Out", Fade::Out}, {"OutInstant", Fade::OutInstant}
    }};
    return n;
}

class SpriteFade : public SubStep {
public:
    Ref<SpriteRenderer> OperationObject;
    float fadeSpeed = 0;
    Fade fade = Fade::In;

    Color Alpha;     // working colour; r, g, b as the sprite had them at activation
    float timer = 0;  // scaled s left of TimeToComplete

    void OnFirstFrame() override;
    void OnFrame() override;
    void StartAfterDelay();
    void PerformCoreOperation();
    void SubStepCompleted() override;

    static void Reflect(TypeBuilder<SpriteFade>& t);
};

}  // namespace tc
