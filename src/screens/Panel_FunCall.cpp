/*
 * Forwards button presses: menu actions go to MenuUI_Manager, restart, home and skip to the
 * level's screens, and the rewarded ad to AdsController. The instance is looked up at each press,
 * so a handler reaches the current controller and needs it to exist. Skipping takes two stages:
 * SkipLevel asks for the ad, and SkipIt leaves the level when the reward callback runs.
 */
#include "screens/Panel_FunCall.h"

#include "ads/AdsController.h"
#include "audio/SoundManager.h"
#include "level/GameManager.h"
#include "platform/core/Log.h"
#include "platform/services/DeviceBridge.h"
#include "screens/GP_UI_Manager.h"
#include "screens/MenuUI_Manager.h"

namespace tc {

void Panel_FunCall::RateUs() { DeviceBridge::OpenURL(MenuUI_Manager::instance->rateUs_Link); }

// The click sounds after the attempt to go back, even when BackBtnPressed had nothing to close.
void Panel_FunCall::BackBtn() {
    MenuUI_Manager::instance->BackBtnPressed();
    PlayMenuClick();
}

void Panel_FunCall::Music_ON() { MenuUI_Manager::instance->audiol_Manager->MuteMusic(); }
void Panel_FunCall::Music_OFF() { MenuUI_Manager::instance->audiol_Manager->UnMuteMusic(); }
void Panel_FunCall::Sfx_ON() { MenuUI_Manager::instance->audiol_Manager->MuteSfx(); }
void Panel_FunCall::Sfx_OFF() { MenuUI_Manager::instance->audiol_Manager->UnMuteSfx(); }

void Panel_FunCall::Privacy() {
    DeviceBridge::OpenURL(MenuUI_Manager::instance->privacy_Link);
    PlayMenuClick();
}

void Panel_FunCall::share() {
    MenuUI_Manager::instance->Share();
    PlayMenuClick();
}

void Panel_FunCall::GameRestart(int index) { GameManager::Instance->ui_manager->Restart(index); }

void Panel_FunCall::HomeScene() { GameManager::Instance->ui_manager->Home(); }

// Offline the reward runs inside ShowAd, so "Level Skipped" comes before "Ad Not Available".
void Panel_FunCall::SkipLevel() {
    const bool shown = AdsController::instance->ShowAd(AdNetwork::ADMOB, AdType::REWARDED,
                                                       [self = Ref<Panel_FunCall>(this)] {
                                                           // The reward can arrive after this panel is gone, so
                                                           // the callback tests its reference first and skips
                                                           // nothing if it is empty.
                                                           if (self) self->SkipIt();
                                                       });
    // Concerns only whether the ad was shown; the skip itself depends on the callback.
    if (!shown) ToastMessage("Ad Not Available");
}

void Panel_FunCall::SkipIt() {
    GameManager::Instance->ui_manager->Skip();
    ToastMessage("Level Skipped");
}

// The message is logged on every platform, while the toast appears on Android only.
void Panel_FunCall::ToastMessage(std::string msg) {
    Log::Info("Showing Toast : " + msg);
    if (DeviceBridge::Platform() != "android") return;
    // The bridge shows it as the Android toast would, short, over everything.
    DeviceBridge::ShowToast(msg);
}

void Panel_FunCall::PlayMenuClick() { MenuUI_Manager::instance->audiol_Manager->PlayButtonClickSound(); }

// SkipIt is private in C++ but is registered by name too, which works because Reflect is a member.
void Panel_FunCall::Reflect(TypeBuilder<Panel_FunCall>& t) {
    t.method("RateUs", &Panel_FunCall::RateUs)
        .method("BackBtn", &Panel_FunCall::BackBtn)
        .method("Music_ON", &Panel_FunCall::Music_ON)
        .method("Music_OFF", &Panel_FunCall::Music_OFF)
        .method("Sfx_ON", &Panel_FunCall::Sfx_ON)
        .method("Sfx_OFF", &Panel_FunCall::Sfx_OFF)
        .method("Privacy", &Panel_FunCall::Privacy)
        .method("share", &Panel_FunCall::share)
        .method("GameRestart", &Panel_FunCall::GameRestart)
        .method("HomeScene", &Panel_FunCall::HomeScene)
        .method("SkipLevel", &Panel_FunCall::SkipLevel)
        .method("SkipIt", &Panel_FunCall::SkipIt)
        .method("ToastMessage", &Panel_FunCall::ToastMessage);
}

}  // namespace tc
