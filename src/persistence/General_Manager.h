#pragma once
// The game's one persistent data controller. It owns the save record, reads it from
// "/SaveData.json" in the app data directory before its first frame, carries over a
// file written by an earlier data version ("Version" in the preference store), and
// writes the record back each time the app loses focus (quitting included). It also
// holds the values passed between the menu and the gameplay scene, and a play-time
// countdown. It lives for the whole run: kept across scene loads, a later duplicate
// destroys its own object.
//
//   General_Manager::Instance->SaveData.totalCoins += 500;   // reaches the file at the next focus loss
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class General_Manager : public Component {
public:
    static PerEngine<Ref<General_Manager>> Instance;

    int apkNumber = 0;  // data version of this build
    tc::SaveData SaveData;
    std::string path;      // the save file
    std::string path_New;  // the carry-over copy
    int currentLevelNo = 0;  // zero-based index of the chosen level; not saved
    // The menu screen handler reads entry 3, so at least four.
    std::vector<bool> playTimeRewardCollected = std::vector<bool>(4, false);
    float totalTimeForGift = 0;  // end of the countdown, real seconds since start
    bool isTimerStart = false;
    int mins = 0;
    int secs = 0;
    float playTime_fillerVal = 0;
    bool ShowDailyRewardOnStart = false;
    bool isNextPressed = false;
    tc::SaveData temp;  // staging record of the carry-over
    std::string potion;  // JSON text of the last save
    float timer = 0;     // scaled seconds towards the next countdown refresh

    void LoadDataFromJson();
    void SaveDataToJson();
    float GetPlayTime(float total);  // total minus real seconds since start
    float GetBarValue(float total);  // real seconds since start plus total

    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnFocusChanged(bool hasFocus) override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<General_Manager>& t);

private:
    bool Load_OD_FromJson();
    void GetTime();
    // Overlays the text onto the record; a text that does not parse is kept aside.
    bool Overlay(const std::string& text, tc::SaveData& record, const std::string& file);
    void KeepDamagedFile(const std::string& file, const std::string& why);
    void CheckLoadedValues();

    int shippedTotalLevels_ = 0;  // totalLevels of this build's data
};

}  // namespace tc
