#include "persistence/General_Manager.h"

#include <cmath>
#include <exception>

#include "platform/base/EngineError.h"
#include "platform/base/JsonText.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/data/AppData.h"
#include "platform/data/File.h"
#include "platform/data/PreferenceStore.h"
#include "platform/core/JsonUtility.h"

namespace tc {

PerEngine<Ref<General_Manager>> General_Manager::Instance;

namespace {
constexpr const char* kSaveFile = "/SaveData.json";
constexpr const char* kCarryOverFile = "/SaveData_New.json";
constexpr const char* kVersionKey = "Version";

// Past the data files' bound a save file is damaged, like one that does not parse; it
// is never read whole.
struct SaveTooLarge : EngineError {
    using EngineError::EngineError;
};

std::string ReadSaveFile(const std::string& file) {
    std::string text = File::ReadBounded(file, JsonText::kMaxBytes + 1);
    if (text.size() > JsonText::kMaxBytes)
        throw SaveTooLarge(file + " is larger than the " + std::to_string(JsonText::kMaxBytes) +
                           " bytes a data file may hold");
    return text;
}
}  // namespace

void General_Manager::OnActivate() {
    if (Instance && Instance.get() != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = Ref<General_Manager>(this);
    if (!gameObject().parentObject()) KeepAcrossLoads(gameObject());
}

void General_Manager::OnFirstFrame() {
    if (Instance.get() != this) return;
    shippedTotalLevels_ = SaveData.totalLevels;
    try {
        const std::string dir = AppData::Dir().string();
        path = dir + kSaveFile;
        path_New = dir + kCarryOverFile;
        if (File::Exists(path)) {
            if (PreferenceStore::GetInt(kVersionKey, -1) == apkNumber) {
                LoadDataFromJson();
                return;
            }
            if (Load_OD_FromJson()) PreferenceStore::SetInt(kVersionKey, apkNumber);
        } else {
            SaveDataToJson();
            PreferenceStore::SetInt(kVersionKey, apkNumber);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Save data start-up failed (General_Manager): ") + e.what());
    }
}

void General_Manager::LoadDataFromJson() {
    if (!File::Exists(path)) return;
    std::string text;
    try {
        text = ReadSaveFile(path);
    } catch (const std::exception& e) {
        KeepDamagedFile(path, e.what());
        return;
    }
    if (Overlay(text, SaveData, path)) CheckLoadedValues();
}

// Fields copied before a failure stay copied; levelBonus and _2xRewardStatus keep
// their starting values on purpose. False when the copy could not be written (a
// full disk): the seven fields then come from the text already read, and the caller
// leaves "Version" alone so that the copy is tried again at the next start. Without
// that, the starting values would go over the player's file at the next save point.
bool General_Manager::Load_OD_FromJson() {
    bool copied = false;
    try {
        std::string text;
        try {
            text = ReadSaveFile(path);
        } catch (const SaveTooLarge& e) {
            KeepDamagedFile(path, e.what());  // nothing to carry over; the next save replaces it
            throw;
        }
        try {
            File::WriteAllText(path_New, text);
            copied = true;
        } catch (const std::exception& e) {
            Log::Error(std::string("ODL_Error: the carry-over copy cannot be written (") + e.what() +
                       "); progress taken from " + path + ", the copy is tried again at the next start");
        }
        if (copied && !File::Exists(path_New)) return true;
        if (copied) {
            try {
                text = ReadSaveFile(path_New);
            } catch (const std::exception&) {
                // The copy holds what was just read from the save file: that text serves.
            }
        }
        if (!Overlay(text, temp, path)) throw EngineError("the earlier save file does not parse");
        SaveData.levelsUnlocked = temp.levelsUnlocked;
        SaveData.totalLevels = temp.totalLevels;
        SaveData.totalCoins = temp.totalCoins;
        SaveData.DR_RewardCollected = temp.DR_RewardCollected;
        SaveData.TodaysRewardClaimed = temp.TodaysRewardClaimed;
        SaveData.DR_LastClaimTime = temp.DR_LastClaimTime;
        SaveData.FirstTimeOpen = temp.FirstTimeOpen;
        CheckLoadedValues();
    } catch (const std::exception&) {
        Log::Error("ODL_Error");
    }
    return copied;
}

bool General_Manager::Overlay(const std::string& text, tc::SaveData& record, const std::string& file) {
    try {
        JsonUtility::FromJsonOverwrite(text, record);
        return true;
    } catch (const std::exception& e) {
        KeepDamagedFile(file, e.what());
        return false;
    }
}

// The next save replaces the file with the starting values, so the player's data is
// copied aside first, under a dated name that no later damage overwrites.
void General_Manager::KeepDamagedFile(const std::string& file, const std::string& why) {
    const std::string base = file + ".damaged-" + DateTime::Now().ToString("yyyyMMdd-HHmmss");
    std::string aside = base;
    for (int n = 2; File::Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    try {
        File::Copy(file, aside);
        Log::Error("Save file cannot be read (" + why + "); kept as " + aside + ", starting values in use");
    } catch (const std::exception& e) {
        Log::Error("Save file cannot be read (" + why + ") nor kept aside (" + e.what() + "); starting values in use");
    }
}

// totalLevels is this build's: levels added by an update must not stay locked by an
// older file. levelsUnlocked indexes the level buttons.
void General_Manager::CheckLoadedValues() {
    SaveData.totalLevels = shippedTotalLevels_;
    const int most = SaveData.totalLevels + 1;
    const int loaded = SaveData.levelsUnlocked;
    if (loaded < 1 || loaded > most) {
        SaveData.levelsUnlocked = loaded < 1 ? 1 : most;
        Log::Warning("levelsUnlocked " + std::to_string(loaded) + " from the save file is outside 1.." +
                     std::to_string(most) + "; using " + std::to_string(SaveData.levelsUnlocked));
    }
}

void General_Manager::SaveDataToJson() {
    if (!SaveData.FirstTimeOpen) {
        SaveData.FirstTimeOpen = true;
        SaveData.DR_LastClaimTime = DateTime::Now().ToString("o");
    }
    bool ok = false;
    try {
        potion = JsonUtility::ToJson(SaveData, true);
        File::WriteAllText(path, potion);
        ok = true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Save failed (General_Manager): ") + e.what());
    }
    Trace::Event("save", {{"file", std::string(kSaveFile + 1)}, {"ok", ok}});
}

// Before the load there is no path: saving then would replace the player's file
// with the starting values.
// The preferences written while their store was busy are retried at the same point.
void General_Manager::OnFocusChanged(bool hasFocus) {
    if (hasFocus || path.empty()) return;
    SaveDataToJson();
    PreferenceStore::Save();
}

void General_Manager::OnFrame() {
    if (!isTimerStart) return;
    timer += Time::deltaTime();
    if (timer > 1) {
        GetTime();
        timer = 0;
    }
}

void General_Manager::GetTime() {
    const double t = Time::realtimeSinceStartup();
    const double r = totalTimeForGift - t;
    mins = static_cast<int>(std::floor(r / 60));
    secs = static_cast<int>(std::floor(std::fmod(r, 60.0)));
    playTime_fillerVal = static_cast<float>((t + 1) / totalTimeForGift);
    if (mins <= 0 && secs <= 0) isTimerStart = false;
}

float General_Manager::GetPlayTime(float total) { return total - static_cast<float>(Time::realtimeSinceStartup()); }
float General_Manager::GetBarValue(float total) { return static_cast<float>(Time::realtimeSinceStartup()) + total; }

void General_Manager::ValidateData(DataCheck& check) const {
    if (playTimeRewardCollected.size() < 4)
        check.Fail("playTimeRewardCollected", "needs at least four entries (the menu reads entry 3), has " +
                                                  std::to_string(playTimeRewardCollected.size()));
}

void General_Manager::Reflect(TypeBuilder<General_Manager>& t) {
    t.field("apkNumber", &General_Manager::apkNumber)
        .field("SaveData", &General_Manager::SaveData)
        .runtime("path", &General_Manager::path)
        .runtime("path_New", &General_Manager::path_New)
        .field("currentLevelNo", &General_Manager::currentLevelNo)
        .field("playTimeRewardCollected", &General_Manager::playTimeRewardCollected)
        .field("totalTimeForGift", &General_Manager::totalTimeForGift)
        .field("isTimerStart", &General_Manager::isTimerStart)
        .runtime("mins", &General_Manager::mins)
        .runtime("secs", &General_Manager::secs)
        .runtime("playTime_fillerVal", &General_Manager::playTime_fillerVal)
        .field("ShowDailyRewardOnStart", &General_Manager::ShowDailyRewardOnStart)
        .runtime("isNextPressed", &General_Manager::isNextPressed)
        .field("temp", &General_Manager::temp)
        .runtime("potion", &General_Manager::potion)
        .runtime("timer", &General_Manager::timer)
        .method("LoadDataFromJson", &General_Manager::LoadDataFromJson)
        .method("SaveDataToJson", &General_Manager::SaveDataToJson)
        .method("GetPlayTime", &General_Manager::GetPlayTime)
        .method("GetBarValue", &General_Manager::GetBarValue);
}

}  // namespace tc
