#pragma once
// The animation of every loading screen: the loading picture's animator state
// "MainLoading", dots that cycle "Loading.", "Loading..", "Loading..." every
// `delay` seconds, and a percentage counted from 00% to 100% over `speed` seconds
// each time the screen is shown. The count is a timed animation, not the progress
// of a scene load.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Reflection.h"

namespace tc {

class Animator;
class Text;

class MainLoading : public Component {
public:
    Ref<Animator> animator;
    Ref<Text> LoadingTxt;
    Ref<Text> PercentageTxt;
    float delay = 0.5f;  // seconds between two changes of the dots
    float speed = 1;     // seconds of the count from 0 to 100

    void OnActivate() override;
    static void Reflect(TypeBuilder<MainLoading>& t);

private:
    Routine ChangeTxt();
    Routine AnimateRewardTXT(int amount, float delay, float speed);
};

}  // namespace tc
