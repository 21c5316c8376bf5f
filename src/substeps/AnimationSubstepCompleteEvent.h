#pragma once
// Sits on an animated object; an event at the end of its clip calls
// AnimationCompleted, which ends the AnimationStep it names.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class AnimationStep;

class AnimationSubstepCompleteEvent : public Component {
public:
    Ref<AnimationStep> subStep;

    void AnimationCompleted();

    static void Reflect(TypeBuilder<AnimationSubstepCompleteEvent>& t);
};

}  // namespace tc
