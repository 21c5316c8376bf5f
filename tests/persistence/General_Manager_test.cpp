/*
 * Checks how the player's record is loaded at launch, carried over from an earlier build, saved
 * when focus is lost and protected against damaged files and failed writes. A test lays out the
 * disk and the stored Version first and then calls Start, because the controller loads as soon as
 * it is made. After that it compares three things: the record in memory, the files in the data
 * directory and the traced save events. The last test kills a process in the middle of saving to
 * show that the file on disk stays whole.
 */
#include "persistence/General_Manager.h"


#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>

#include "persistence/MenuScene.h"
#include "platform/base/JsonText.h"
#include "platform/core/Log.h"
#include "platform/data/File.h"
#include "platform/core/JsonUtility.h"
#include "support/KilledChild.h"

namespace tc {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Starting values of the scene's record: none of them equals what the files below hold.
const json kStart = {{"levelsUnlocked", 1}, {"totalLevels", 12}, {"levelBonus", 7},       {"totalCoins", 100},
                     {"DR_RewardCollected", 0}, {"TodaysRewardClaimed", false}, {"DR_LastClaimTime", ""},
                     {"_2xRewardStatus", false}, {"FirstTimeOpen", false}};
// An earlier build's file.
const json kEarlier = {{"levelsUnlocked", 6}, {"totalLevels", 10}, {"levelBonus", 70},        {"totalCoins", 2500},
                       {"DR_RewardCollected", 3}, {"TodaysRewardClaimed", true}, {"DR_LastClaimTime", "2026-12-22T10:00:00.0000000+01:00"},
                       {"_2xRewardStatus", true}, {"FirstTimeOpen", true}};
// Version equal to this means the file is this build's own; a lower number, or none at all, means
// an earlier build's file that has to be carried over.
constexpr int kApk = 4;

class GeneralManagerTest : public test::MenuScene {
protected:
    fs::path SaveFile() const { return data_ / "SaveData.json"; }
    fs::path CopyFile() const { return data_ / "SaveData_New.json"; }
    // Has to run before Start(), since a file written later would not be seen by the load.
    void WriteSave(const std::string& text) const { File::WriteAllText(SaveFile(), text); }
    json ReadSave() const { return json::parse(File::ReadAllText(SaveFile())); }
    // SaveData and temp begin with the same values, so a field that the load leaves alone reads as
    // in kStart whichever of the two it came from.
    void Start() { StartServices({{"apkNumber", kApk}, {"SaveData", kStart}, {"temp", kStart}}); }
    static std::vector<json> Saves() { return Trace::EventsOf("save"); }
};

TEST_F(GeneralManagerTest, FirstRunWritesTheStampedRecordAtOnce) {
    Start();
    ASSERT_TRUE(File::Exists(SaveFile()));
    const std::string text = File::ReadAllText(SaveFile());
    const json saved = json::parse(text);
    std::vector<std::string> keys;
    // A plain json object sorts its keys, which would hide the order in the file; ordered_json
    // keeps it.
    const auto ordered = nlohmann::ordered_json::parse(text);
    for (auto& [k, v] : ordered.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"levelsUnlocked", "totalLevels", "levelBonus", "totalCoins", "DR_RewardCollected",
                                              "TodaysRewardClaimed", "DR_LastClaimTime", "_2xRewardStatus", "FirstTimeOpen"}));
    EXPECT_NE(text.find("\n    \"totalCoins\": 100"), std::string::npos) << "one member per line: " << text;
    EXPECT_EQ(saved["FirstTimeOpen"], true);
    // Start does not move the simulated clock, so the stamp is exactly the fixture's start time.
    EXPECT_EQ(saved["DR_LastClaimTime"], "2026-12-23T08:30:00.0000000+01:00");
    EXPECT_EQ(Data().potion, text);
    // The default of -1 tells a missing key from a stored version.
    EXPECT_EQ(PreferenceStore::GetInt("Version", -1), kApk);
    EXPECT_FALSE(File::Exists(CopyFile()));
    // One event only: the first run saves once, and later tests count on that when they expect
    // two.
    ASSERT_EQ(Saves().size(), 1u);
    EXPECT_EQ(Saves()[0]["ok"], true);
    EXPECT_EQ(Saves()[0]["file"], "SaveData.json");
}

TEST_F(GeneralManagerTest, SameVersionReadsTheFileWithoutACopy) {
    WriteSave(kEarlier.dump());
    PreferenceStore::SetInt("Version", kApk);
    Start();
    EXPECT_EQ(Record().totalCoins, 2500);
    EXPECT_EQ(Record().levelBonus, 70);
    EXPECT_TRUE(Record()._2xRewardStatus);
    EXPECT_EQ(Record().DR_LastClaimTime, kEarlier["DR_LastClaimTime"]);
    // The file says 10 levels. Taking that over would cut off the levels this build has added.
    EXPECT_EQ(Record().totalLevels, 12) << "the number of levels is this build's";
    EXPECT_FALSE(File::Exists(CopyFile()));
    EXPECT_TRUE(Saves().empty());
}

TEST_F(GeneralManagerTest, NewVersionCarriesSevenFieldsOver) {
    for (bool versionStored : {true, false}) {
        SCOPED_TRACE(versionStored ? "older Version" : "no Version");
        // Each round needs an empty directory and store, or the Version and the copy of the first
        // round would decide the second.
        Fresh();
        WriteSave(kEarlier.dump(2));
        if (versionStored) PreferenceStore::SetInt("Version", kApk - 1);
        Start();
        EXPECT_EQ(File::ReadAllText(CopyFile()), kEarlier.dump(2));
        // The text was written with an indent of 2 while the game saves with 4, so even a save of
        // equal values would show here.
        EXPECT_EQ(File::ReadAllText(SaveFile()), kEarlier.dump(2)) << "the file waits for the next save point";
        const SaveData& r = Record();
        EXPECT_EQ(r.levelsUnlocked, 6);
        EXPECT_EQ(r.totalCoins, 2500);
        EXPECT_EQ(r.DR_RewardCollected, 3);
        EXPECT_TRUE(r.TodaysRewardClaimed);
        EXPECT_EQ(r.DR_LastClaimTime, kEarlier["DR_LastClaimTime"]);
        EXPECT_TRUE(r.FirstTimeOpen);
        EXPECT_EQ(r.totalLevels, 12) << "levels added by the update stay reachable";
        // The file holds 70 and a set bonus mark; neither is carried over, unlike in a start with
        // the same version.
        EXPECT_EQ(r.levelBonus, 7);
        EXPECT_FALSE(r._2xRewardStatus);
        EXPECT_EQ(PreferenceStore::GetInt("Version", -1), kApk);
        EXPECT_FALSE(Log::Contains(LogLevel::Error, "ODL_Error"));
    }
}

// A full disk at launch: the copy cannot be written (here a directory stands in
// its place). The player's progress must survive the next save point.
TEST_F(GeneralManagerTest, FailedCarryOverCopyKeepsTheProgress) {
    json earlier = kEarlier;
    earlier["levelsUnlocked"] = 5;
    WriteSave(earlier.dump(2));
    // A directory under the copy's name makes the write fail without filling a disk.
    fs::create_directory(CopyFile());
    Start();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ODL_Error"));
    EXPECT_EQ(Record().levelsUnlocked, 5);
    EXPECT_EQ(Record().totalCoins, 2500);
    EXPECT_EQ(Record().DR_LastClaimTime, kEarlier["DR_LastClaimTime"]);
    EXPECT_EQ(Record().levelBonus, 7) << "not carried, as with a working copy";
    EXPECT_FALSE(Record()._2xRewardStatus);
    // Version is the sign that the carry-over is done. Stored after a failed copy, it would make
    // the next start take the file for its own and skip the copy.
    EXPECT_FALSE(PreferenceStore::HasKey("Version")) << "the copy is tried again at the next start";

    // This save overwrites the only file with the progress. Had the record stayed at its starting
    // values, level 5 and the 2500 coins would be lost here.
    engine->SetFocus(false);
    EXPECT_EQ(ReadSave()["levelsUnlocked"], 5);
    EXPECT_EQ(ReadSave()["totalCoins"], 2500);

    // The next start, with room on the disk, makes the copy and stores the version.
    const std::string saved = File::ReadAllText(SaveFile());
    // The old run ends before its directory is changed; the reset inside Restart then finds
    // nothing left to destroy. The blocking directory is empty, which fs::remove requires.
    engine.reset();
    fs::remove(CopyFile());
    Restart();
    Start();
    EXPECT_EQ(File::ReadAllText(CopyFile()), saved);
    EXPECT_EQ(Record().totalCoins, 2500);
    EXPECT_EQ(PreferenceStore::GetInt("Version", -1), kApk);
}

TEST_F(GeneralManagerTest, MissingMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    WriteSave(R"({"levelsUnlocked": 3, "somethingNew": [1, 2]})");
    PreferenceStore::SetInt("Version", kApk);
    Start();
    EXPECT_EQ(Record().levelsUnlocked, 3);
    // The file has no totalCoins, so the 100 from kStart stays.
    EXPECT_EQ(Record().totalCoins, 100);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(GeneralManagerTest, LoadedLevelCountIsKeptWithinTheLevels) {
    struct Case {
        int stored, expected;
    };
    // The upper bound is 13, one more than this build's 12 levels and not based on the 10 in the
    // file. So 13 passes, 14 becomes 13, and 0 or less becomes 1. A warning appears only when the
    // value was changed.
    for (Case c : {Case{5, 5}, Case{13, 13}, Case{14, 13}, Case{999, 13}, Case{0, 1}, Case{-4, 1}}) {
        SCOPED_TRACE(c.stored);
        Fresh();
        json file = kEarlier;
        file["levelsUnlocked"] = c.stored;
        WriteSave(file.dump());
        PreferenceStore::SetInt("Version", kApk);
        Start();
        EXPECT_EQ(Record().levelsUnlocked, c.expected);
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "levelsUnlocked"), c.stored != c.expected);
    }
}

// A save file that cannot serve is kept aside under one message naming it, this
// build's starting values stand, and the next save replaces the file, not the one aside.
// One past the data files' bound is not read whole: padding makes a sound record too
// large, and nothing of it is taken, nor carried over.
TEST_F(GeneralManagerTest, AnUnusableSaveFileIsKeptAsideAndReplacedByTheNextSave) {
    // Spaces after a JSON value are legal, so size is the one thing that makes this text unusable.
    // If it were read after all, the 2500 coins of the record would give it away.
    const std::string oversized = kEarlier.dump() + std::string(JsonText::kMaxBytes, ' ');
    struct Case {
        const char* name;
        std::string text;
        bool sameVersion;  // else an earlier build's file, to carry over
        const char* why;
    };
    const Case cases[] = {
        {"damaged", "{\"levelsUnlocked\": 9, \"totalCo", true, "not an object"},
        {"garbage", "\x01\x02 not a record", true, "not an object"},
        {"empty", "", true, "not an object"},
        {"oversized", oversized, true, "bytes a data file may hold"},
        {"oversized, from an earlier build", oversized, false, "bytes a data file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock starts again with each case, so every case uses the same name for the kept
        // file; the one before must be gone.
        Fresh();
        WriteSave(c.text);
        if (c.sameVersion) PreferenceStore::SetInt("Version", kApk);
        Start();
        EXPECT_EQ(Record().levelsUnlocked, 1);
        EXPECT_EQ(Record().totalCoins, 100);
        // The suffix is the simulated start time, 2026-12-23 08:30:00.
        const fs::path aside = data_ / "SaveData.json.damaged-20261223-083000";
        ASSERT_TRUE(File::Exists(aside));
        // Compared inside EXPECT_TRUE so that a failure does not print the whole oversized text.
        EXPECT_TRUE(File::ReadAllText(aside) == c.text) << "the player's file is kept as it was";
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "kept as " + aside.string()));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.why));
        EXPECT_FALSE(File::Exists(CopyFile())) << "nothing of it is carried over";

        engine->SetFocus(false);
        EXPECT_EQ(ReadSave()["levelsUnlocked"], 1);
        // The save just made must have gone to SaveData.json and left the kept file alone.
        EXPECT_EQ(fs::file_size(aside), c.text.size());
    }
}

TEST_F(GeneralManagerTest, DamagedEarlierBuildFileIsReportedAndKeptAside) {
    // Valid JSON but no object, and small enough to be read. Unlike the oversized file it is
    // copied first, and Version is stored, so the next start does not try to carry it over again.
    WriteSave("[1, 2, 3]");
    Start();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ODL_Error"));
    EXPECT_TRUE(File::Exists(data_ / "SaveData.json.damaged-20261223-083000"));
    EXPECT_EQ(File::ReadAllText(CopyFile()), "[1, 2, 3]");
    EXPECT_EQ(PreferenceStore::GetInt("Version", -1), kApk);
    EXPECT_EQ(Record().totalCoins, 100);
}

TEST_F(GeneralManagerTest, LosingFocusSavesWhatChangedInMemory) {
    Start();
    Record().levelsUnlocked = 2;
    Record().totalCoins = 620;
    engine->SetFocus(false);
    EXPECT_EQ(ReadSave()["levelsUnlocked"], 2);
    EXPECT_EQ(ReadSave()["totalCoins"], 620);
    engine->SetFocus(true);
    // The first-run save and the one on losing focus make two.
    EXPECT_EQ(Saves().size(), 2u) << "regaining focus writes nothing";
}

TEST_F(GeneralManagerTest, FailedSaveIsReportedAndTheNextOneTriesAgain) {
    Start();
    fs::remove(SaveFile());
    fs::create_directory(SaveFile());  // a directory where the file belongs: the rename fails
    Record().totalCoins = 300;
    engine->SetFocus(false);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Save failed"));
    // Entry 0 is the first-run save; entry 1 is the one that failed.
    ASSERT_EQ(Saves().size(), 2u);
    EXPECT_EQ(Saves()[1]["ok"], false);

    fs::remove(SaveFile());
    // Focus was not regained in between, and the call still leads to a new save. The 300 coins
    // stayed in memory after the failure, so this save writes them.
    engine->SetFocus(false);
    EXPECT_EQ(Saves().back()["ok"], true);
    EXPECT_EQ(ReadSave()["totalCoins"], 300);
}

TEST_F(GeneralManagerTest, SecondControllerRemovesItself) {
    Start();
    General_Manager* first = &Data();
    // Held in memory only: if the second controller loaded the file over the record, the 100 coins
    // saved at the first run would come back.
    Record().totalCoins = 555;
    StartServices({{"apkNumber", kApk}});
    EXPECT_EQ(&Data(), first);
    EXPECT_EQ(engine->FindObjectsOfType<General_Manager>().size(), 1u);
    EXPECT_EQ(Record().totalCoins, 555);
}

TEST_F(GeneralManagerTest, PlayTimeCountdown) {
    StartServices({{"totalTimeForGift", 125}, {"isTimerStart", true}});
    // StartServices has already run one frame of 0.02 s, and 3 x 0.3 s bring that to 0.92 s.
    engine->StepFrames(3, 0.3);  // 0.92 s of the second gathered
    // 0.92 + 4.58 = 5.5 s. Of 125 s that leaves 119.5, shown as 1 minute 59 seconds. A refresh
    // that counted one second per call would fall behind on such a long frame.
    engine->Step(4.58);          // a long frame: the refresh sees 5.5 s of real time
    EXPECT_EQ(Data().mins, 1);
    EXPECT_EQ(Data().secs, 59);
    EXPECT_NEAR(Data().playTime_fillerVal, 0.052, 0.001);
    EXPECT_NEAR(Data().GetPlayTime(125), 119.5, 1e-3);
    // 10 + 5.5 s elapsed.
    EXPECT_NEAR(Data().GetBarValue(10), 15.5, 1e-3);
    // More than the 119.5 s left, so the countdown has to end and clear its flag.
    Run(125);
    EXPECT_FALSE(Data().isTimerStart);
}

TEST_F(GeneralManagerTest, TooFewPlayTimeMarksAreRejectedAtLoad) {
    json gm = {{"name", "Services"}, {"components", {{{"type", "General_Manager"}, {"playTimeRewardCollected", {true, false, true}}}}}};
    // Three marks are too few. The template itself is refused, before any object is made from it.
    EXPECT_THROW(Template::FromJson(gm, "Services.json"), std::exception);
}

// A child saves in a loop and is killed at random moments: the file it leaves
// always reads back as a whole record, never older than the last save that returned.
TEST_F(GeneralManagerTest, KilledDuringSavesLeavesAReadableFile) {
    Start();
    // Lives in memory shared by both processes, so the parent can read how far the child came
    // after it has been killed. The members are atomic because the child writes while the parent
    // polls.
    struct Progress {
        std::atomic<int> saves;
        std::atomic<int> acked;  // the last save whose call returned
    };
    test::SharedBlock<Progress> progress;
    const unsigned seed = std::random_device{}();
    // The seed is random on each run and printed with a failure, so the same delays can be tried
    // again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(100, 20000);
    PreferenceStore::Close();  // not carried across fork
    // Save i holds i coins when i is odd and -i when even, and a claim time of i % 500
    // characters: records of different lengths, so a cut or a mix shows.
    const auto saveNumber = [](int coins) { return coins < 0 ? -coins : coins; };

    // The highest save read back so far. The next child starts at last + 1, so the numbers grow
    // over all rounds.
    int last = 0;
    test::KillLoopFigures figures;
    figures.rounds = test::KillRounds(20);
    for (int round = 0; round < figures.rounds; ++round) {
        progress->saves = 0;
        // Set before the child starts, so the checks below have a valid lower bound from the
        // outset.
        progress->acked = last;
        const int status = test::KillWhileWorking(
            [&] {
                // Has no end of its own; only the kill stops it.
                for (int i = last + 1;; ++i) {
                    // Save 7 writes 7 coins and 7 characters, save 8 writes -8 and 8 characters,
                    // and save 500 has an empty claim time.
                    Record().totalCoins = i % 2 ? i : -i;
                    Record().DR_LastClaimTime = std::string(static_cast<size_t>(i % 500), 'x');
                    Data().SaveDataToJson();
                    // Set after the save has returned. A kill between the two leaves a file one
                    // save ahead of acked.
                    progress->acked = i;
                    progress->saves.fetch_add(1);
                }
            },
            [&] { return progress->saves > 0; }, std::chrono::microseconds(delayUs(rng)));
        // The loop cannot finish, so another way of ending, such as an uncaught exception, means
        // that saving itself broke.
        ASSERT_TRUE(test::KilledBySigkill(status)) << "the saver ended on its own: " << status;

        // A new record each round, so a member missing from the file cannot keep the value of the
        // round before.
        SaveData back;
        bool whole = true;
        try {
            JsonUtility::FromJsonOverwrite(File::ReadAllText(SaveFile()), back);
            const int i = saveNumber(back.totalCoins);
            // The two fields have to come from the same save: -1002 coins mean save 1002 and so a
            // claim time of 2 characters.
            whole = back.DR_LastClaimTime.size() == static_cast<size_t>(i % 500) && back.FirstTimeOpen;
            const int acked = progress->acked;
            // Counts a file that lost a save already reported as done, or that is older than what
            // an earlier round read.
            figures.backwards += i < acked || i < last;
            // acked + 1 is allowed because the new file may be in place before the child could
            // record it.
            EXPECT_TRUE(i == acked || i == acked + 1) << "round " << round << ": save " << i << ", acked " << acked;
            last = std::max(last, i);
        } catch (const std::exception&) {
            whole = false;
        }
        EXPECT_TRUE(whole) << "round " << round;
        figures.unreadable += !whole;
    }
    // A killed save can leave its temporary file behind. These are removed and counted for the
    // printout, but their number is no failure.
    figures.temporaries = File::RemoveStaleTemporaries(data_.path(), fs::file_time_type::clock::now());
    figures.Print("save file");
    EXPECT_EQ(figures.unreadable, 0);
    EXPECT_EQ(figures.backwards, 0);
    // Without this the test could pass with no save ever read back.
    EXPECT_GT(last, 0);
}

}  // namespace
}  // namespace tc
