/*
 * Plays sequences that advance one beat every `speed` seconds, either showing objects in turn,
 * changing the sprite of one renderer, or giving one sprite to several renderers. Make builds a
 * level of three renderers and a sound source, and the tests start it and sample it between beats,
 * where a late frame cannot change the result. Without Repeat the report comes once the last beat
 * has run its length; with Repeat it comes after Delay plus TimeToComplete while the loop carries
 * on.
 */
#include "substeps/SequenceStep.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Trace.h"
#include "platform/graphics/SpriteRenderer.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

// Three renderers "R0".."R2" and sprites "seq/0".."seq/2".
class SequenceStepTest : public test::SubstepScene {
protected:
    void SetUp() override {
        SubstepScene::SetUp();
        // The fixture holds the shared pointers, which keeps the sprites alive for the whole test.
        for (int i = 0; i < 3; ++i) sprites.push_back(test::CacheSprite("seq/" + std::to_string(i)));
        test::CacheClip("seq/stitch.wav");
    }
    // `fields` go to the sub-step and `step` to the step that owns it. Defaults fill in only
    // missing keys, so an empty list passed by a test stays empty. With `startHidden` the
    // renderers begin inactive.
    void Make(json fields, json step = json::object(), bool startHidden = false) {
        fields["type"] = "SequenceStep";
        if (!fields.contains("OperationObject")) fields["OperationObject"] = {"#r0", "#r1", "#r2"};
        if (!fields.contains("spriteList")) fields["spriteList"] = {"seq/0", "seq/1", "seq/2"};
        json objects = json::array();
        for (int i = 0; i < 3; ++i)
            objects.push_back({{"name", "R" + std::to_string(i)}, {"id", "r" + std::to_string(i)}, {"active", !startHidden},
                               {"components", {{{"type", "SpriteRenderer"}}}}});
        // With playOnAwake off, the source does not sound merely because the level starts.
        objects.push_back({{"name", "Sound"}, {"id", "sound"}, {"components", {{{"type", "AudioSource"}, {"clip", "seq/stitch.wav"}, {"playOnAwake", false}}}}});
        Build(Level(fields, objects, step));
    }
    SpriteRenderer& R(int i) { return Get<SpriteRenderer>("R" + std::to_string(i)); }
    std::string Shown(int i) { return R(i).sprite ? R(i).sprite->path : "-"; }
    // One digit per renderer, so "010" means that only R1 is active.
    std::string Visible() {
        std::string v;
        for (int i = 0; i < 3; ++i) v += Obj("R" + std::to_string(i)).activeSelf() ? '1' : '0';
        return v;
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
};

TEST_F(SequenceStepTest, ShowsObjectsOneAtATimeAndReportsAfterNTimesSpeed) {
    Make({{"Delay", 0.2}, {"speed", 0.5}}, json::object(), true);
    const double start = Start();
    // With a delay of 0.2 s the beats fall at about 0.2, 0.7 and 1.2 s; the samples at 0.25, 0.75
    // and 1.25 s each come just after one.
    Run(0.25);
    EXPECT_EQ(Visible(), "100");
    Run(0.5);
    EXPECT_EQ(Visible(), "010");
    Run(0.5);
    EXPECT_EQ(Visible(), "001");
    EXPECT_EQ(Reports(), 0);
    const double at = RunUntilReport(1);
    EXPECT_NEAR(at - start, 0.2 + 3 * 0.5, kLate + 3 * kDt);  // each wait may end a frame late
    Run(1);
    EXPECT_EQ(Visible(), "001");  // the last object stays
    EXPECT_EQ(Reports(), 1);
}

TEST_F(SequenceStepTest, SpriteModesChangeOneItemPerBeat) {
    struct Case {
        const char* what;
        json flags;
        std::vector<std::string> frames;  // "R0 R1 R2" after each beat
    };
    // In single mode R0 runs through the sprites and the others stay empty. In multiple mode seq/0
    // spreads from R0 to R2, and renderers already reached keep it.
    const std::vector<Case> cases = {
        {"one renderer, many sprites", {{"isSingleSpriteChange", true}}, {"seq/0 - -", "seq/1 - -", "seq/2 - -"}},
        {"single wins over multiple", {{"isSingleSpriteChange", true}, {"isMultipleSpritesChange", true}},
         {"seq/0 - -", "seq/1 - -", "seq/2 - -"}},
        {"many renderers, one sprite", {{"isMultipleSpritesChange", true}}, {"seq/0 - -", "seq/0 seq/0 -", "seq/0 seq/0 seq/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json f = c.flags;
        f["speed"] = 0.5;
        Make(f);
        Start();
        // Samples fall at 0.25, 0.75 and 1.25 s. The loop ends at 1.75 s, past the report due at 3
        // × 0.5 = 1.5 s.
        Run(0.25);  // checks fall between the beats
        for (const std::string& want : c.frames) {
            EXPECT_EQ(Shown(0) + " " + Shown(1) + " " + Shown(2), want);
            Run(0.5);
        }
        EXPECT_EQ(Reports(), 1);
    }
}

TEST_F(SequenceStepTest, RepeatLoopsAndReportsOnceByTime) {
    Make({{"isSingleSpriteChange", true}, {"Repeat", true}, {"speed", 0.1}, {"Delay", 0.5}, {"TimeToComplete", 1}});
    const double start = Start();
    const double at = RunUntilReport(3);
    // Delay 0.5 plus TimeToComplete 1. Three beats of 0.1 s would be over by 0.8 s, so the length
    // of the sequence plays no part.
    EXPECT_NEAR(at - start, 1.5, kLate);
    Run(0.05);  // samples fall between the beats
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(Shown(0));
        Run(0.1);
    }
    // Samples 0 and 3 are 0.3 s apart, exactly one round of three sprites at 0.1 s each, so they
    // must match.
    EXPECT_EQ(seen.front(), seen[3]);  // still looping over the three sprites
    EXPECT_NE(seen[0], seen[1]);
    Run(2);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(SequenceStepTest, RepeatingObjectsHideTheLastOneWhenTheyStartOver) {
    // TimeToComplete 10 keeps the report well beyond the 2.75 s this test runs.
    Make({{"Repeat", true}, {"speed", 0.5}, {"TimeToComplete", 10}}, json::object(), true);
    Start();
    Run(0.25);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(Visible());
        Run(0.5);
    }
    // The fourth sample is "100" and not "101": R2 is hidden as R0 comes back.
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "010", "001", "100", "010"}));
}

TEST_F(SequenceStepTest, AStitchingStepSoundsOncePerSpriteChange) {
    for (bool stitch : {true, false}) {
        SCOPED_TRACE(stitch);
        Make({{"isSingleSpriteChange", true}, {"speed", 0.5}}, {{"isThisForStitch", stitch}, {"step_AS", "#sound"}});
        // Cleared after Make, so only sounds from the running sequence are counted.
        Trace::ClearCaptured();
        Start();
        // Covers all three beats (1.5 s), giving three sounds for a stitching step.
        Run(2);
        EXPECT_EQ(Trace::EventsOf("sound").size(), stitch ? 3u : 0u);
    }
}

TEST_F(SequenceStepTest, ASequenceWithNothingToChangeIsRejectedAtLoad) {
    struct Case {
        json fields;
        const char* field;
    };
    // Both sprite modes are refused without sprites. OperationObject is tried empty in single mode
    // and with no flag set, where objects are shown in turn.
    for (const Case& c : {Case{{{"isSingleSpriteChange", true}, {"spriteList", json::array()}}, "spriteList"},
                          Case{{{"isSingleSpriteChange", true}, {"OperationObject", json::array()}}, "OperationObject"},
                          Case{{{"isMultipleSpritesChange", true}, {"spriteList", json::array()}}, "spriteList"},
                          Case{{{"OperationObject", json::array()}}, "OperationObject"}}) {
        SCOPED_TRACE(c.fields.dump());
        json f = c.fields;
        f["type"] = "SequenceStep";
        // Fills in whichever list the case leaves out, so the empty one is the only reason for
        // rejection and the message must name it.
        if (!f.contains("OperationObject")) f["OperationObject"] = {"#r0"};
        if (!f.contains("spriteList")) f["spriteList"] = {"seq/0"};
        const std::string why =
            Rejection(Level(f, {{{"name", "R0"}, {"id", "r0"}, {"components", {{{"type", "SpriteRenderer"}}}}}}));
        EXPECT_NE(why.find(c.field), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace tc
