#pragma once
// The menu scene's controller: the main menu screen with its top bars and coin
// labels, the screens opened over it (level selection, daily reward, shop,
// loading), made from templates on first use and tracked in the back stack `temp`,
// the coin operations of the game, the links and sharing.
//
// `instance` is a strong reference: the gameplay scene writes Gp_levelPanel through
// it after the menu scene is gone, so the last menu controller stays readable and
// writable until the next menu replaces it.
//
//   MenuUI_Manager::instance->AddCoins(500);   // every coin label shows the new total
#include <string>
#include <vector>

#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class Camera;
class Canvas;
class General_Manager;
class SoundManager;
class Text;

class MenuUI_Manager : public Component {
public:
    static PerEngine<Keep<MenuUI_Manager>> instance;
    static constexpr const char* FMT = "o";  // date format of the daily reward moments

    Ref<General_Manager> general_Manager;
    Ref<SoundManager> audiol_Manager;
    Ref<GameObject> menu_Canvas;
    Ref<GameObject> levelSelection_Canvas;  // "UI/Level"
    Ref<GameObject> shop_Canvas;            // "UI/Shop"
    Ref<GameObject> dailyReward_Canvas;     // "UI/Daily"
    Ref<GameObject> loading_Canvas;         // "UI/Loading"
    Ref<GameObject> MainBar;
    Ref<GameObject> SubBar;
    std::string rateUs_Link;  // the store page; also what Share sends
    std::string more_Link;
    std::string privacy_Link;
    std::vector<Ref<Text>> totalCoins_text;
    std::vector<Ref<GameObject>> temp;  // back stack; starts with the main menu screen
    Ref<GameObject> window;             // the open window screen (the shop), or none
    Ref<Camera> MainCam;
    bool Gp_levelPanel = false;  // the level selection is open inside a level
    Ref<GameObject> Coins;
    Ref<Canvas> CM;  // canvas of the screen made last

    void UpdateCoins();
    void AddCoins(int amount);
    void DeductCoins(int amount);
    void Goto_LevelSelection();
    void Goto_DailyReward();
    void Goto_Shop();
    void ShowLoadingScreen();
    void ChangeTopbarStatus(bool activeStatus);
    void QuitSetting();
    void BackBtnPressed();
    void Open_RateLink();
    void Open_MoreGame();
    void Open_PrivacyLink();
    void Share();
    void CheckDailyRewardStatus();
    bool isDailyRewardAvailable();

    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<MenuUI_Manager>& t);

private:
    // Instantiates a screen template, takes its canvas into CM and draws it with MainCam.
    Ref<GameObject> CreateScreen(const char* resourcePath);
    void PlayClick();
};

}  // namespace tc
