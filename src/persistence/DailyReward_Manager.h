#pragma once
// The daily reward screen: one button per day; a claim pays the day's coins and
// starts a countdown of `timerAmount` hours, after which the next day can be
// claimed; the days wrap after the last. After a claim a video pays the same day
// again (double reward); while exactly one day is claimed a video claims day 2 at
// once (the day-2 offer). All state lives in the save record; the screen changes it
// in memory and the record reaches the file at the next save point.
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class Button;
class General_Manager;
class RectTransform;
class Text;
class Transform;
class TweenAnimation;

// One per day, designer-set.
struct ClaimedData {
    Ref<GameObject> TickImg;  // shown once the day is claimed
    Ref<Text> RewardTxt;      // reads "Claimed" once the day is claimed

    static void Reflect(TypeBuilder<ClaimedData>& t);
};

class DailyReward_Manager : public Component {
public:
    static constexpr const char* FMT = "o";

    Ref<General_Manager> general_Manager;
    std::vector<Ref<Button>> RewardDayBtns;  // one per day, in day order
    std::vector<ClaimedData> claimedData;
    Ref<Button> _2xRewardBtn;
    Ref<GameObject> _2xRewardBtnBG;
    Ref<GameObject> RewardPanel;
    Ref<TweenAnimation> RewardPopUpAnim;
    Ref<RectTransform> glowObj;
    std::vector<int> reward_List;  // coins per day index
    Ref<Text> timer_Txt;
    float timerAmount = 24;  // hours between a claim and the next allowed claim
    Ref<GameObject> DR2Special;
    int Claim_Count = 0;
    int totalRewards = 7;
    float timer = 0;  // seconds since the last countdown tick
    bool TodayRewardCollectd = false;
    bool canClaimReward = false;
    bool isTimerStart = false;
    TimeSpan timeDifference;  // left until the next claim, as last shown
    int lastClaimedReward = 0;

    void ClaimReward();
    void DoubleReward();
    void DRClaimByVideo();
    void BackBtn();
    bool isDailyRewardAvailable();
    void ResetData();
    void SetupClaimedData();
    void ToastMessage(std::string msg);

    void OnActivate() override;
    void OnLateFrame() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<DailyReward_Manager>& t);

private:
    void DelayCall();
    void CheckTime();
    void ResetButtons();
    void SetNewParent(RectTransform& Child, Transform* Parent, bool isFirstSibling);
    Routine RewardClaimAnim();
    void Give2xReward();
    void GiveDRReward();

    void Claim();
    void SetClaimable();
    void EnableCurrentDay();
    // False (and logged) when the stored moment cannot be read: the day is then claimable.
    bool NextClaimMoment(DateTime& moment) const;
};

}  // namespace tc
