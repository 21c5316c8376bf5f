/*
 * Drives a level step through its life in a headless gameplay scene: start, sub-step reports, the
 * optional put-back of an instrument, completion and hand-over to the next step. StepTest opens
 * the fixture levels and looks at progress, faces and the tray. StepRules writes a two-step level
 * of its own with chosen step fields, and StepRule runs a table of cases over it. Timing is
 * checked by stepping to just before and just after the expected moment, so the margins depend on
 * the 0.01 s frame.
 */
#include "level/Step.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "audio/SoundManager.h"
#include "level/HelpingHand.h"
#include "level/LevelScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "screens/GP_UI_Manager.h"

namespace tc {
namespace {

// For tests on the fixture levels. Both helpers look things up afresh through the running scene,
// so they need OpenGameplay first.
class StepTest : public test::LevelScene {
protected:
    Step& First() const { return Get<Step>(InLevel("Step1")); }
    std::string Percent() const { return Gm().progressPercentageTxt->text; }
};

TEST_F(StepTest, PutBackCompletesOnlyWhenAMoverArrivesAndTheInstrumentGoesToTheTray) {
    OpenGameplay(1);  // Levels/2: one put-back step, a mover reaching its target after about 2.8 s
    Frames(1);
    First().ProceedToSubSteps();
    // Taken while the object is alive: the reference turns false once the object is destroyed,
    // which the last lines of the test rely on.
    Ref<GameObject> putBack(&InLevel("Step1/PutBack"));
    // RunUntil gives -1 when the time runs out, so a result above 0 means the condition was met.
    ASSERT_GT(RunUntil([&] { return First().substepcompleted == 1; }, 1), 0);
    EXPECT_TRUE(putBack->activeSelf());
    EXPECT_FALSE(InLevel("Step1/Sub1").activeSelf());  // sub-steps put away
    // The sub-step has reported, but one entry is still pending in RemoveTry, so the task does not
    // count yet and progress stays at 0%.
    EXPECT_EQ(Gm().RemoveTry.size(), 1u);
    EXPECT_EQ(Percent(), "0%");

    Transform& mover = InLevel("Mover").transform();
    double done = RunUntil([&] { return Percent() == "100%"; }, 5);
    ASSERT_GT(done, 0);
    // The two bounds put the mover between 0.15 and 0.2 from its target at the moment of
    // completion: arrival is a matter of distance, not of standing exactly on (0, 3, 0).
    EXPECT_LT(Vector3::Distance(mover.localPosition(), {0, 3, 0}), 0.2f);
    EXPECT_GT(Vector3::Distance(mover.localPosition(), {0, 3, 0}), 0.15f);  // completed on arrival, not later
    EXPECT_TRUE(Gm().RemoveTry.empty());
    // Fatal on failure, since the next lines dereference the reference.
    ASSERT_TRUE(putBack);
    EXPECT_EQ(putBack->parentObject(), Gm().trayObj.get());
    EXPECT_EQ(putBack->transform().position(), (Vector3{0, -2.9f, 0}));
    EXPECT_EQ(Gm().totalTasksCompleted, 1);  // the mover keeps firing: the step completes once

    // 33 frames leave the instrument alive and 4 more see it gone, so its removal falls between
    // 0.33 and 0.37 s after completion.
    Run(0.33);
    EXPECT_TRUE(putBack);
    Run(0.04);
    EXPECT_FALSE(putBack);
}

TEST_F(StepTest, AFailureInsideProceedToSubStepsIsLoggedAndLeavesTheStepAsItWas) {
    OpenGameplay(1);
    Frames(1);
    // Without the hand ProceedToSubSteps fails part-way. The error must end up in the log, not
    // reach the caller.
    Gm().Hand = nullptr;
    First().ProceedToSubSteps();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ProceedToSubSteps Issue (Step)"));
    // A second of frames would also reveal an activation that had been scheduled before the
    // failure.
    Run(1);
    EXPECT_FALSE(InLevel("Step1/Sub1").activeSelf());
    EXPECT_EQ(First().substepcompleted, 0);
}

TEST_F(StepTest, ReportsBeyondTheSubStepCountDoNothing) {
    OpenGameplay(1);
    Frames(1);
    // With no put-back to wait for, the first report completes the step at once.
    First().isPutInTray = false;
    First().SubStepsCompleted();
    EXPECT_EQ(Percent(), "100%");
    First().SubStepsCompleted();
    First().SubStepsCompleted();
    EXPECT_EQ(Gm().totalTasksCompleted, 1);
    // The counter goes on past the number of sub-steps, so completion must not fire again merely
    // because the count is high enough: three reports, one completed task.
    EXPECT_EQ(First().substepcompleted, 3);
}

TEST_F(StepTest, FaceChangesRevertToConfuseUntilTheLastStepSmilesAfterTheWin) {
    OpenGameplay(2);  // Levels/3: an angry step, then a last step
    Frames(1);
    // Reads the sprite anew at each call, as the face changes while the test runs.
    auto face = [&] { return Get<SpriteRenderer>(InLevel("Patient/Face")).sprite->path; };
    auto eyes = [&] { return Get<SpriteRenderer>(InLevel("Patient/Eyes")).sprite->path; };
    EXPECT_EQ(face(), "sprites/confuse.png");
    Run(0.55);
    EXPECT_EQ(eyes(), "sprites/eyes_closed.png");  // the step's eye change, ExpressionDely after its start

    First().ProceedToSubSteps();
    // Still the old face at 0.45 s and the new one at 0.55 s, which brackets a delay of half a
    // second from the start of the phase.
    Run(0.45);
    EXPECT_EQ(face(), "sprites/confuse.png");
    Run(0.1);
    EXPECT_EQ(face(), "sprites/angry.png");
    Run(2);
    EXPECT_EQ(face(), "sprites/confuse.png");  // 2 s later, as more steps follow

    // The second step has to be the current one before its phase can be started through Gm().
    ASSERT_GT(RunUntil([&] { return Gm().currentStep->name() == "Step2"; }, 2), 0);
    Gm().currentStep->ProceedToSubSteps();
    ASSERT_GT(RunUntil([&] { return face() == "sprites/normal.png"; }, 1), 0);
    double won = RunUntil([&] { return GP_UI_Manager::instance->isGameCompleted; }, 2);
    ASSERT_GT(won, 0);
    // Counted from the win: no smile yet at 1.45 s, a smile by 1.55 s.
    Run(1.45);
    EXPECT_EQ(face(), "sprites/normal.png");
    Run(0.1);
    EXPECT_EQ(face(), "sprites/smile.png");
    // Longer than the 2 s after which the angry face went back, so a revert would show here.
    Run(3);
    EXPECT_EQ(face(), "sprites/smile.png");  // no revert on the last step
}

TEST_F(StepTest, APutBackStepWithoutItsInstrumentIsRejectedAtLoad) {
    nlohmann::json level = {{"name", "Bad"},
                            {"components", {{{"type", "Step"}, {"isPutInTray", true}}}}};
    try {
        // FAIL returns from the test and by default throws nothing, so the handler below sees just
        // the loader's error. The message has to name the missing field.
        Template::FromJson(level, "bad.json");
        FAIL() << "accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("PutTrayObjectPlaceHolder"), std::string::npos) << e.what();
    }
}

// The rules of a step's last report, its wait for a call, its hand-over and its own
// sound, over one small level: Step1 (the step under test, with its sound on its own
// object and one sub-step reporting `report` seconds after the phase starts) leads to
// Step2, whose sub-step never reports, so the level stays in play.
class StepRules : public test::LevelScene {
protected:
    // Builds the level, opens it and starts Step1's phase, so a case's times count from the return
    // of this call. The sounds are replaced after the first frame and before the phase starts,
    // because a step with SfxTime 0 may play straight away.
    void Open(const nlohmann::json& stepFields, double report) {
        using nlohmann::json;
        json step = {{"type", "Step"}, {"_input", "Drag"}, {"_subSteps", {"#sub1"}}, {"NextStep", "#s2"}, {"step_AS", "#stepsound"}};
        // Fields of the case win over the defaults above; a key given in both is replaced whole,
        // lists included.
        step.update(stepFields);
        json level = {
            {"name", "Rules"},
            {"components", {{{"type", "Level_Manager"}, {"timeToComplete", 90}, {"task1", "#s1"}, {"characterManager", "#patient"}, {"totalTask", 2}}}},
            {"children",
             {{{"name", "Patient"}, {"id", "patient"},
               {"components", {{{"type", "Character_Manager"}, {"Eye_Img", "#patient"}, {"Face_Img", "#patient"},
                                {"eyesSprites", {"sprites/eyes_open.png", "sprites/eyes_closed.png"}},
                                {"faceSprites", {"sprites/normal.png", "sprites/smile.png", "sprites/angry.png", "sprites/confuse.png"}}},
                               {{"type", "SpriteRenderer"}}}}},
              {{"name", "StepSound"}, {"id", "stepsound"}, {"components", {{{"type", "AudioSource"}, {"clip", "snd/step_loop.wav"}, {"playOnAwake", false}}}}},
              {{"name", "Step1"}, {"id", "s1"}, {"active", false}, {"components", {step}},
               {"children", {{{"name", "PutBack"}, {"id", "putback"}, {"active", false}},
                             {{"name", "Sub1"}, {"id", "sub1"}, {"active", false}, {"components", {{{"type", "TestReport"}, {"_parent", "#s1"}, {"Delay", report}}}}}}}},
              {{"name", "Step2"}, {"id", "s2"}, {"active", false}, {"components", {{{"type", "Step"}, {"_input", "Drag"}, {"_subSteps", {"#sub2"}}}}},
               {"children", {{{"name", "Sub2"}, {"id", "sub2"}, {"active", false}, {"components", {{{"type", "TestReport"}, {"_parent", "#s2"}, {"Delay", 1000}}}}}}}}}}};
        const std::filesystem::path file = data_ / "rules.json";
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the level is loaded.
        std::ofstream(file) << level.dump();
        UseLevel(file.string(), 1);  // an absolute path: the link points at it
        test::CacheClip("snd/step_loop.wav", 30);
        test::CacheClip("snd/step_done.wav");
        // The index is one below the file number: index 0 loads Levels/1.json, linked above.
        OpenGameplay(0);
        Frames(1);
        SoundManager& sound = *Gm().sound_manager;
        // With a single clip in the list, and the total set to match, the step-complete sound is
        // known and can be counted by name.
        sound.StepComplete_Clips = {Assets::Load<AudioClip>("snd/step_done.wav")};
        sound.total_SC_sounds = 1;
        // Drops events captured while the scene opened, so Plays counts from the start of the
        // phase.
        Trace::ClearCaptured();
        First().ProceedToSubSteps();
    }
    Step& First() const { return Get<Step>(InLevel("Step1")); }
    AudioSource& Sound() const { return Get<AudioSource>(InLevel("StepSound")); }
    // Counts starts of a clip in the captured trace, not whether it is sounding now; that is what
    // Sound().isPlaying() tells. Events without a clip name read as "" and are passed over.
    static int Plays(const std::string& clip) {
        int n = 0;
        for (auto& e : Trace::EventsOf("sound"))
            if (e.value("clip", "") == clip) ++n;
        return n;
    }
    bool Emitting() const { return Gm().taskCompleteParticles->isEmitting(); }
    bool Active(const char* step) const { return InLevel(step).activeSelf(); }
};

using nlohmann::json;

// One row of the table: the step fields to merge in, when the sub-step reports, and the check to
// run once the phase has started. The class named in the check's parameter is declared by that
// mention and defined below.
struct RuleCase {
    const char* name;
    json fields;
    double report;  // seconds after the phase starts
    std::function<void(class StepRule&)> check;
};

// Parameterised by an index into the table. The table is a static member so that its lambdas may
// use the protected helpers of the fixture through a StepRule reference.
class StepRule : public StepRules, public ::testing::WithParamInterface<int> {
public:
    static const std::vector<RuleCase>& Cases();
};

TEST_P(StepRule, Holds) {
    const RuleCase& c = Cases().at(static_cast<size_t>(GetParam()));
    // Puts the rule's name into failure messages, where the parameter alone would be a bare
    // number.
    SCOPED_TRACE(c.name);
    Open(c.fields, c.report);
    c.check(*this);
}

// Built on the first call and kept until the program ends, so the references handed out stay
// valid. The first call comes when the tests are registered, before a scene exists; anything that
// needs the scene belongs inside a check.
const std::vector<RuleCase>& StepRule::Cases() {
    static const std::vector<RuleCase> cases = {
        {"the last report turns the particles on, plays the step-complete sound and stops the step's sound", {{"SfxTime", 0}}, 1.0,
         [](StepRule& t) {
             // The report comes at 1.0 s: the first look is at 0.5 s, the second at 1.05 s.
             t.Run(0.5);
             EXPECT_TRUE(t.Sound().isPlaying());
             EXPECT_FALSE(t.Emitting());
             EXPECT_EQ(Plays("snd/step_done.wav"), 0);
             t.Run(0.55);
             EXPECT_TRUE(t.Emitting());
             EXPECT_EQ(Plays("snd/step_done.wav"), 1);
             EXPECT_FALSE(t.Sound().isPlaying());
             EXPECT_EQ(t.Gm().totalTasksCompleted, 1);  // PutThrough Auto goes straight on
         }},
        {"PutThrough Click waits for StepCompleted", {{"PutThrough", "Click"}}, 0.2,
         [](StepRule& t) {
             t.Run(2);
             EXPECT_TRUE(t.Emitting());  // the last report's own work is done
             EXPECT_EQ(t.Gm().totalTasksCompleted, 0);
             EXPECT_FALSE(t.Active("Step2"));
             // Stands in for the player's click. The task counts at once; Step2 becomes active
             // some frames later.
             t.First().StepCompleted();
             EXPECT_EQ(t.Gm().totalTasksCompleted, 1);
             t.Run(0.75);
             EXPECT_TRUE(t.Active("Step2"));
         }},
        {"PutThrough Drag with a put-back: a put-back call waits too", {{"PutThrough", "Drag"}, {"isPutInTray", true}, {"PutTrayObjectPlaceHolder", "#putback"}}, 0.2,
         [](StepRule& t) {
             // Well past the report at 0.2 s, so the step is now waiting for its call.
             t.Run(1);
             t.First().ProceedToPutInTray();  // as a designer event might, before the call that ends the wait
             EXPECT_FALSE(t.InLevel("Step1/PutBack").activeSelf());
             EXPECT_TRUE(t.Gm().RemoveTry.empty());
             EXPECT_TRUE(t.InLevel("Step1/Sub1").activeSelf());
             EXPECT_EQ(t.Gm().totalTasksCompleted, 0);
             t.First().StepCompleted();
             // The task counts straight from StepCompleted, although isPutInTray is set.
             EXPECT_EQ(t.Gm().totalTasksCompleted, 1);
         }},
        {"LastSubTask keeps the step's object active and hands over all the same", {{"LastSubTask", true}}, 0.2,
         [](StepRule& t) {
             // 0.2 s to the report leaves a full second for the hand-over.
             t.Run(1.2);
             EXPECT_TRUE(t.Active("Step1"));
             EXPECT_TRUE(t.Active("Step2"));
         }},
        {"without LastSubTask the step's object goes at the hand-over", json::object(), 0.2,
         [](StepRule& t) {
             t.Run(1.2);
             EXPECT_FALSE(t.Active("Step1"));
             EXPECT_TRUE(t.Active("Step2"));
         }},
        {"SfxTime schedules the step's sound", {{"SfxTime", 0.5}}, 3,
         [](StepRule& t) {
             // The report at 3 s lies far beyond these looks, so the end of the step cannot be
             // what affects the sound.
             t.Run(0.45);
             EXPECT_EQ(Plays("snd/step_loop.wav"), 0);
             t.Run(0.1);
             EXPECT_EQ(Plays("snd/step_loop.wav"), 1);
             EXPECT_TRUE(t.Sound().isPlaying());
         }},
        {"SfxTime_C silences it by switching its object off", {{"SfxTime", 0}, {"SfxTime_C", 1.0}}, 3,
         [](StepRule& t) {
             t.Run(0.95);
             EXPECT_TRUE(t.Sound().isPlaying());
             EXPECT_TRUE(t.InLevel("StepSound").activeSelf());
             t.Run(0.1);
             EXPECT_FALSE(t.InLevel("StepSound").activeSelf());
         }},
        {"isThisForStitch neither plays nor silences it by time", {{"isThisForStitch", true}, {"SfxTime", 0.2}, {"SfxTime_C", 0.5}}, 3,
         [](StepRule& t) {
             // Past both 0.2 s and 0.5 s, so either timer would have shown its effect.
             t.Run(1);
             EXPECT_EQ(Plays("snd/step_loop.wav"), 0);
             EXPECT_TRUE(t.InLevel("StepSound").activeSelf());
         }},
    };
    return cases;
}

// Range leaves out its end, so the indices run from 0 to size - 1 and a new row in the table is
// picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Case, StepRule, ::testing::Range(0, static_cast<int>(StepRule::Cases().size())));

}  // namespace
}  // namespace tc
