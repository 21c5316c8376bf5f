#pragma once
// The save record: open levels, coins and the daily-reward state. Written to the
// save file member by member in this order, so the order is part of the format.
// The starting values come from the scene's designer data.
#include <string>

#include "platform/core/Reflection.h"

namespace tc {

struct SaveData {
    int levelsUnlocked = 0;  // level i can be chosen while i < levelsUnlocked
    int totalLevels = 0;
    int levelBonus = 0;  // kept in the file; nothing reads it
    int totalCoins = 0;
    int DR_RewardCollected = 0;  // daily reward: day index to claim next
    bool TodaysRewardClaimed = false;
    std::string DR_LastClaimTime;  // next allowed claim, local time in format "o"
    bool _2xRewardStatus = false;
    bool FirstTimeOpen = false;  // the first save has stamped DR_LastClaimTime

    static void Reflect(TypeBuilder<SaveData>& t);
};

}  // namespace tc
