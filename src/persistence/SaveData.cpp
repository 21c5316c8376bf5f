/*
 * Declares the save record's members to the reflection builder in the order the struct declares
 * them.
 */
#include "persistence/SaveData.h"

namespace tc {

void SaveData::Reflect(TypeBuilder<SaveData>& t) {
    // The order of this chain carries the file format: moving, inserting or dropping an entry
    // changes how existing saves line up with the members.
    t.field("levelsUnlocked", &SaveData::levelsUnlocked)
        .field("totalLevels", &SaveData::totalLevels)
        .field("levelBonus", &SaveData::levelBonus)
        .field("totalCoins", &SaveData::totalCoins)
        .field("DR_RewardCollected", &SaveData::DR_RewardCollected)
        .field("TodaysRewardClaimed", &SaveData::TodaysRewardClaimed)
        .field("DR_LastClaimTime", &SaveData::DR_LastClaimTime)
        .field("_2xRewardStatus", &SaveData::_2xRewardStatus)
        .field("FirstTimeOpen", &SaveData::FirstTimeOpen);
}

}  // namespace tc
