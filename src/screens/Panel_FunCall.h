#pragma once
// Button handlers of the settings panel and of the panels made from templates
// (the failure panel, the menu's screens). Such panels cannot hold references to
// scene objects, so every handler goes through the static instances: the menu
// controller, the level controller's screens and the ad controller. No state.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class Panel_FunCall : public Component {
public:
    void RateUs();
    void BackBtn();
    // Each belongs to the button shown in that state: Music_ON is shown while the
    // music plays, so it mutes.
    void Music_ON();
    void Music_OFF();
    void Sfx_ON();
    void Sfx_OFF();
    void Privacy();
    void share();
    void GameRestart(int index);
    void HomeScene();
    void SkipLevel();
    void ToastMessage(std::string msg);

    static void Reflect(TypeBuilder<Panel_FunCall>& t);

private:
    void SkipIt();
    static void PlayMenuClick();
};

}  // namespace tc
