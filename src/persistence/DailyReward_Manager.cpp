/*
 * Runs the claim cycle of a calendar of day buttons from two values in the save record: the day
 * index and the moment the next claim opens. Activation compares that moment with the clock and
 * either opens the current day or starts the countdown. While the countdown runs, a check about
 * once a second opens the day when the moment has passed. A claim pays, moves the index on and
 * stores the next moment, which starts the countdown again. The two video rewards pay from the
 * ad's success callback, not from the button press.
 */
#include "persistence/DailyReward_Manager.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "audio/SoundManager.h"
#include "persistence/General_Manager.h"
#include "platform/base/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/DeviceBridge.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/MenuUI_Manager.h"

namespace tc {

void ClaimedData::Reflect(TypeBuilder<ClaimedData>& t) {
    t.field("TickImg", &ClaimedData::TickImg).field("RewardTxt", &ClaimedData::RewardTxt);
}

void DailyReward_Manager::OnActivate() {
    totalRewards = static_cast<int>(RewardDayBtns.size());
    general_Manager = General_Manager::Instance;
    // A reference, not a copy: the corrected index below has to land in the record, because
    // EnableCurrentDay reads it from there. With seven buttons 0 to 6 pass, and 7 goes back to 0.
    auto& record = general_Manager->SaveData;
    // The day index indexes the buttons and the amounts; a hand-edited file must not crash the screen.
    if (record.DR_RewardCollected < 0 || record.DR_RewardCollected >= totalRewards) {
        Log::Warning("DR_RewardCollected " + std::to_string(record.DR_RewardCollected) + " from the save file is outside the " +
                     std::to_string(totalRewards) + " days; the calendar starts again at day 1");
        record.DR_RewardCollected = 0;
    }
    Claim_Count = record.DR_RewardCollected;
    TodayRewardCollectd = record.TodaysRewardClaimed;
    // Runs after the flags are loaded, since a moment already passed overrides the stored
    // TodaysRewardClaimed with false.
    DelayCall();
    SetupClaimedData();
    RewardPanel->SetActive(false);
}

// Callers test the result first and read the moment only on true, so an unreadable text takes the
// same path as a moment in the past.
bool DailyReward_Manager::NextClaimMoment(DateTime& moment) const {
    const std::string& text = general_Manager->SaveData.DR_LastClaimTime;
    if (DateTime::TryParse(text, moment)) return true;
    Log::Warning("Next daily reward moment \"" + text + "\" cannot be read; the day is claimable now");
    return false;
}

// Sets the screen's flag and the record's together, so that ClaimReward pays again and a reload
// sees the same state.
void DailyReward_Manager::SetClaimable() {
    isTimerStart = false;
    TodayRewardCollectd = false;
    canClaimReward = true;
    general_Manager->SaveData.TodaysRewardClaimed = false;
}

void DailyReward_Manager::DelayCall() {
    DateTime next;
    // The comparison is strict: at the exact stored moment the day still counts as waiting.
    if (!NextClaimMoment(next) || next < DateTime::Now()) {
        SetClaimable();
    } else {
        canClaimReward = false;
        isTimerStart = true;
    }
    // All buttons go off first, so that at most the current day's button is on afterwards.
    ResetButtons();
    if (!canClaimReward) return;
    general_Manager->SaveData._2xRewardStatus = false;  // a new claim period begins
    EnableCurrentDay();
}

// The glow goes behind the day's button, filling the button's parent.
void DailyReward_Manager::EnableCurrentDay() {
    // Looked up by the saved index, which Claim keeps equal to Claim_Count; an index beyond the
    // buttons throws.
    Button& day = *RewardDayBtns.at(static_cast<size_t>(general_Manager->SaveData.DR_RewardCollected));
    day.interactable = true;
    glowObj->gameObject().SetActive(true);
    SetNewParent(*glowObj, day.transform().parent(), true);
}

void DailyReward_Manager::SetNewParent(RectTransform& Child, Transform* Parent, bool isFirstSibling) {
    Child.SetParent(Parent, false);
    if (isFirstSibling) Child.SetAsFirstSibling();
    Child.set_localScale(Vector3{1, 1, 0});
    Child.set_offsetMin(Vector2{0, 0});
    Child.set_offsetMax(Vector2{0, 0});
}

void DailyReward_Manager::ResetButtons() {
    Log::Info("Resetting Buttons ");
    for (auto& btn : RewardDayBtns) btn->interactable = false;
}

// The timer restarts from 0 rather than carrying the excess, so ticks drift by up
// to a frame each; the label shows whole seconds.
void DailyReward_Manager::OnLateFrame() {
    // False while a day is open, so no checks run until a claim starts the countdown again.
    if (!isTimerStart) return;
    timer += Time::deltaTime();
    if (timer > 1.0f) {
        CheckTime();
        timer = 0;
    }
}

// Works from the clock on each call, so a late tick delays only the label and the opening of the
// button, and no error adds up.
void DailyReward_Manager::CheckTime() {
    DateTime next;
    // Read once, so that the comparison and the subtraction use the same instant and the time left
    // cannot be negative.
    const DateTime now = DateTime::Now();
    if (!NextClaimMoment(next) || next < now) {
        SetClaimable();
    } else {
        // With 24 hours set, a first tick just over a second after the claim leaves 23:59:58 and a
        // fraction, shown as 23:59:58.
        timeDifference = next - now;
        // Hours of the day only: 30 hours left read 06:00:00.
        timer_Txt->text = FormatInt(timeDifference.Hours(), "D2") + ":" + FormatInt(timeDifference.Minutes(), "D2") +
                          ":" + FormatInt(timeDifference.Seconds(), "D2");
    }
    ResetButtons();
    if (canClaimReward) EnableCurrentDay();
}

// Once the day is collected a further call pays nothing but still opens the panel. The marks come
// last because they are drawn from the index that Claim has moved on.
void DailyReward_Manager::ClaimReward() {
    if (!TodayRewardCollectd) Claim();
    StartRoutine(RewardClaimAnim(), "RewardClaimAnim");
    SetupClaimedData();
}

// Does not test whether the day is open; ClaimReward does that for the normal path.
void DailyReward_Manager::Claim() {
    auto& record = general_Manager->SaveData;
    RewardDayBtns.at(static_cast<size_t>(record.DR_RewardCollected))->interactable = false;
    TodayRewardCollectd = true;
    record.TodaysRewardClaimed = true;
    canClaimReward = false;
    isTimerStart = true;
    glowObj->gameObject().SetActive(false);
    MenuUI_Manager::instance->AddCoins(reward_List.at(static_cast<size_t>(Claim_Count)));
    // Kept before the index moves on, because Give2xReward must pay this day again and not the
    // next one.
    lastClaimedReward = Claim_Count;
    // With seven days, index 5 goes to 6, and index 6 goes back to 0.
    if (Claim_Count < totalRewards - 1)
        ++Claim_Count;
    else
        ResetData();
    record.DR_RewardCollected = Claim_Count;
    // Despite its name the field holds the next allowed claim: a claim at 10:00 with 24 hours
    // stores 10:00 of the following day. NextClaimMoment parses this text back.
    record.DR_LastClaimTime = DateTime::Now().AddHours(timerAmount).ToString(FMT);
    MenuUI_Manager::instance->CheckDailyRewardStatus();
    MenuUI_Manager::instance->audiol_Manager->PlayCompleteSound();
}

// Clears both copies of the day index, since the button is found by the saved one and the coins by
// Claim_Count. The countdown is left as it is.
void DailyReward_Manager::ResetData() {
    general_Manager->SaveData.DR_RewardCollected = 0;
    Claim_Count = 0;
}

// Marks are only turned on: after a wrap the finished cycle stays ticked until the
// screen is made anew.
void DailyReward_Manager::SetupClaimedData() {
    // The index equals the number of days claimed in this cycle: 3 marks entries 0, 1 and 2. The
    // cast to int comes before the subtraction, so an empty list gives -1 and the loop does not
    // run.
    const int c = std::min(general_Manager->SaveData.DR_RewardCollected, static_cast<int>(claimedData.size()) - 1);
    DR2Special->SetActive(false);
    for (int i = 0; i < c; ++i) {
        ClaimedData& day = claimedData.at(static_cast<size_t>(i));
        day.TickImg->SetActive(true);
        day.RewardTxt->text = "Claimed";
    }
    if (c == 1) DR2Special->SetActive(true);
}

Routine DailyReward_Manager::RewardClaimAnim() {
    _2xRewardBtn->interactable = false;
    _2xRewardBtnBG->SetActive(false);
    RewardPanel->SetActive(true);
    RewardPopUpAnim->DORestart();
    // The button was switched off above, so a day already doubled shows the panel without the
    // offer.
    if (!general_Manager->SaveData._2xRewardStatus) {
        _2xRewardBtn->interactable = true;
        _2xRewardBtnBG->SetActive(true);
    }
    // This await is what makes the function a coroutine; the visible work is all done before it.
    co_await NextFrame();
}

// The coins come only through the callback. The button goes off whatever ShowAd returns, and
// RewardClaimAnim can turn it on again.
void DailyReward_Manager::DoubleReward() {
    const bool shown = AdsController::instance->ShowAd(AdNetwork::ADMOB, AdType::REWARDED,
                                                       AdsController::OnAdSuccess(this, &DailyReward_Manager::Give2xReward));
    _2xRewardBtn->interactable = false;
    _2xRewardBtnBG->SetActive(false);
    if (!shown) ToastMessage("Ad Not Available");
}

void DailyReward_Manager::Give2xReward() {
    // After a claim at index 2 Claim_Count is already 3, while this still pays entry 2.
    MenuUI_Manager::instance->AddCoins(reward_List.at(static_cast<size_t>(lastClaimedReward)));
    general_Manager->SaveData._2xRewardStatus = true;
    ToastMessage("2X Reward Received");
}

void DailyReward_Manager::DRClaimByVideo() {
    const bool shown = AdsController::instance->ShowAd(AdNetwork::ADMOB, AdType::REWARDED,
                                                       AdsController::OnAdSuccess(this, &DailyReward_Manager::GiveDRReward));
    if (!shown) ToastMessage("Ad Not Available");
}

// Pays day 2 on top of the claim itself, which runs even during the countdown.
void DailyReward_Manager::GiveDRReward() {
    // With the index at 1, Claim below pays the same entry once more and moves the index to 2, so
    // the final SetupClaimedData leaves the day-2 offer hidden.
    MenuUI_Manager::instance->AddCoins(reward_List.at(1));
    general_Manager->SaveData._2xRewardStatus = true;
    Claim();
    ToastMessage("Day 2 Daily Reward Received");
    SetupClaimedData();
}

void DailyReward_Manager::BackBtn() {
    MenuUI_Manager::instance->BackBtnPressed();
    MenuUI_Manager::instance->audiol_Manager->PlayButtonClickSound();
}

// Returns the flag as last set by activation, a tick or a claim; it does not read the clock
// itself.
bool DailyReward_Manager::isDailyRewardAvailable() { return canClaimReward; }

// The screen's own copy of the menu's toast; the desktop says "android" too, and
// its device bridge shows the toast.
void DailyReward_Manager::ToastMessage(std::string msg) {
    Log::Info("Showing Toast : " + msg);
    if (DeviceBridge::Platform() != "android") return;
    DeviceBridge::ShowToast(msg);
}

void DailyReward_Manager::ValidateData(DataCheck& check) const {
    // One button still needs two amounts, because GiveDRReward reads entry 1. The explicit type is
    // required, as size() and the literal 2 differ in type.
    const size_t needed = std::max<size_t>(RewardDayBtns.size(), 2);
    if (reward_List.size() < needed)
        check.Fail("reward_List", "has " + std::to_string(reward_List.size()) + " amounts; needs " +
                                      std::to_string(needed) + " (one per day button, at least two for the day-2 offer)");
}

// Entries under runtime are values the code sets itself on activation or while running. The two ad
// callbacks are not registered, as they are bound directly by pointer.
void DailyReward_Manager::Reflect(TypeBuilder<DailyReward_Manager>& t) {
    t.runtime("general_Manager", &DailyReward_Manager::general_Manager)
        .field("RewardDayBtns", &DailyReward_Manager::RewardDayBtns)
        .field("claimedData", &DailyReward_Manager::claimedData)
        .field("_2xRewardBtn", &DailyReward_Manager::_2xRewardBtn)
        .field("_2xRewardBtnBG", &DailyReward_Manager::_2xRewardBtnBG)
        .field("RewardPanel", &DailyReward_Manager::RewardPanel)
        .field("RewardPopUpAnim", &DailyReward_Manager::RewardPopUpAnim)
        .field("glowObj", &DailyReward_Manager::glowObj)
        .field("reward_List", &DailyReward_Manager::reward_List)
        .field("timer_Txt", &DailyReward_Manager::timer_Txt)
        .field("timerAmount", &DailyReward_Manager::timerAmount)
        .field("DR2Special", &DailyReward_Manager::DR2Special)
        .runtime("Claim_Count", &DailyReward_Manager::Claim_Count)
        .runtime("totalRewards", &DailyReward_Manager::totalRewards)
        .runtime("timer", &DailyReward_Manager::timer)
        .runtime("TodayRewardCollectd", &DailyReward_Manager::TodayRewardCollectd)
        .runtime("canClaimReward", &DailyReward_Manager::canClaimReward)
        .runtime("isTimerStart", &DailyReward_Manager::isTimerStart)
        .runtime("lastClaimedReward", &DailyReward_Manager::lastClaimedReward)
        .method("ClaimReward", &DailyReward_Manager::ClaimReward)
        .method("DoubleReward", &DailyReward_Manager::DoubleReward)
        .method("DRClaimByVideo", &DailyReward_Manager::DRClaimByVideo)
        .method("BackBtn", &DailyReward_Manager::BackBtn)
        .method("isDailyRewardAvailable", &DailyReward_Manager::isDailyRewardAvailable)
        .method("ResetData", &DailyReward_Manager::ResetData)
        .method("SetupClaimedData", &DailyReward_Manager::SetupClaimedData)
        .method("ToastMessage", &DailyReward_Manager::ToastMessage);
}

}  // namespace tc
