/*
 * Drives an Animator through clips and controllers and checks the poses it sets, the events it
 * raises and the data it refuses. Most tests build a patient object inactive, give it a
 * controller, activate it and step frames of 0.1 s. Listener components write the events they
 * receive, with the frame number, to the shared list gCalls. The remaining tests cover missing
 * states and malformed clips, where the reported place matters as much as the refusal.
 */
#include "platform/graphics/Animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/GraphicsTest.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/reflect/LoadContext.h"

namespace tc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> gCalls;  // "<method> <arg> @<frame>"

// Receives clip events. Reflect registers Hit and Done by name, which is how a method named in a
// clip's JSON can be matched to a C++ member.
class ClipListener : public Component {
public:
    void Hit(int n) { gCalls.push_back("Hit " + std::to_string(n) + " @" + std::to_string(Time::frameCount())); }
    void Done() { gCalls.push_back("Done @" + std::to_string(Time::frameCount())); }
    static void Reflect(TypeBuilder<ClipListener>& t) { t.method("Hit", &ClipListener::Hit).method("Done", &ClipListener::Done); }
};

// Throws from Done, to test that one failing listener does not keep the event from another.
class FaultyListener : public Component {
public:
    void Done() { throw EngineError("boom"); }
    static void Reflect(TypeBuilder<FaultyListener>& t) { t.method("Done", &FaultyListener::Done); }
};

// A canvas picture stand-in: a colour field found through the registry.
class Tinted : public Component {
public:
    Color color = Color::white();
    static void Reflect(TypeBuilder<Tinted>& t) { t.field("color", &Tinted::color); }
};

// Collects validation failures as "field: what", so a test can compare the whole list afterwards.
struct RecordingCheck : Component::DataCheck {
    std::vector<std::string> fails;
    void Fail(const std::string& field, const std::string& what) override { fails.push_back(field + ": " + what); }
};

std::shared_ptr<AnimationClip> Clip(const char* json) { return AnimationClip::FromJson(nlohmann::json::parse(json), "test.clip.json"); }

// Builds a controller with the single state Main as its default. An empty next names no state to
// go on to.
std::shared_ptr<AnimatorController> Controller(std::shared_ptr<AnimationClip> clip, std::string next = {}) {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "Main";
    c->states["Main"] = {std::move(clip), 1, std::move(next)};
    return c;
}

class AnimatorTest : public test::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        Registry::AddComponent<ClipListener>("GraphicsClipListener");
        Registry::AddComponent<FaultyListener>("GraphicsFaultyListener");
        Registry::AddComponent<Tinted>("GraphicsTinted");
        // The list is global and would otherwise carry calls over from an earlier test.
        gCalls.clear();
    }
    // "Patient" with a child "Arm" (and "Arm/Glow"), a listener and an animator,
    // activated once the controller is set.
    Animator* Animated(std::shared_ptr<AnimatorController> controller) {
        patient = GameObject::Create("Patient");
        // Activation is what starts the animator, so the object stays inactive until its children,
        // listener and controller are in place.
        patient->SetActive(false);
        arm = GameObject::Create("Arm");
        arm->transform().SetParent(&patient->transform(), false);
        glow = GameObject::Create("Glow");
        glow->transform().SetParent(&arm->transform(), false);
        patient->AddComponent<SpriteRenderer>();
        patient->AddComponent<ClipListener>();
        auto* a = patient->AddComponent<Animator>();
        a->controller = std::move(controller);
        patient->SetActive(true);
        return a;
    }
    Ref<GameObject> patient, arm, glow;
};

TEST_F(AnimatorTest, ClipEventFiresInTheFrameItsTimeIsReached) {
    Animated(Controller(Clip(R"({"length": 1, "events": [{"time": 0.25, "method": "Done"}, {"time": 0, "method": "Hit", "arg": 1}]})")));
    // Time 0 is reached in frame 1 and 0.25 in frame 3, at 0.3 s, although the clip lists the
    // events the other way round. The 2 s run goes well past the clip's end, and neither event may
    // fire again.
    Frames(20, 0.1);
    EXPECT_THAT(gCalls, ElementsAre("Hit 1 @1", "Done @3"));
}

TEST_F(AnimatorTest, LoopingClipRaisesEachEventOncePerLoop) {
    struct Case {
        const char* clip;
        int frames;
        std::vector<std::string> calls;
    };
    // In the first case the event falls at 0.25, 0.75 and 1.25 s, reached in frames 3, 8 and 13.
    // In the second it falls at 0.03 and 0.07 s in frame 1, then at 0.11, 0.15 and 0.19 s in frame
    // 2.
    const Case cases[] = {
        {R"({"length": 0.5, "loop": true, "events": [{"time": 0.25, "method": "Done"}]})", 15, {"Done @3", "Done @8", "Done @13"}},
        // Loops shorter than a frame: each one still raises its event.
        {R"({"length": 0.04, "loop": true, "events": [{"time": 0.03, "method": "Done"}]})", 2,
         {"Done @1", "Done @1", "Done @2", "Done @2", "Done @2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // A new engine restarts the frame count, so the expected frame numbers hold for both
        // cases.
        engine = std::make_unique<Engine>();
        gCalls.clear();
        Animated(Controller(Clip(c.clip)));
        Frames(c.frames, 0.1);
        EXPECT_EQ(gCalls, c.calls);
    }
}

TEST_F(AnimatorTest, DefaultStateMovesAChildAlongItsKeys) {
    // Bob: Arm from (0, 0) to (2, 4) over a looping second, the sprite swaps at 0.5 s,
    // Hit(3) at 0.25 s.
    auto* a = Animated(Assets::Load<AnimatorController>("anim/patient.controller.json"));
    auto* r = patient->GetComponent<SpriteRenderer>();
    EXPECT_EQ(a->GetCurrentState(), "Bob");
    // At 0.4 s the arm has gone 0.4 of the way to (2, 4), which is (0.8, 1.6), and the sprite swap
    // is still ahead.
    Frames(4, 0.1);
    EXPECT_NEAR(arm->transform().localPosition().x, 0.8f, 1e-4f);
    EXPECT_NEAR(arm->transform().localPosition().y, 1.6f, 1e-4f);
    EXPECT_EQ(r->sprite->path, "sprites/tiny.svg");
    // At 0.6 s the swap at 0.5 s has passed. The loop is one second long, so normalizedTime equals
    // the seconds played.
    Frames(2, 0.1);
    EXPECT_NEAR(arm->transform().localPosition().x, 1.2f, 1e-4f);
    EXPECT_EQ(r->sprite->path, "sprites/tiny.png");
    EXPECT_NEAR(a->normalizedTime(), 0.6f, 1e-4f);
    EXPECT_THAT(gCalls, ElementsAre("Hit 3 @3"));
}

TEST_F(AnimatorTest, PlayRestartsAKnownStateAndRefusesAnUnknownOne) {
    auto* a = Animated(Assets::Load<AnimatorController>("anim/patient.controller.json"));
    Frames(3, 0.1);
    a->Play("Run");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no state 'Run'"));
    // A refused Play logs an error and leaves the running state and its 0.3 s untouched.
    EXPECT_EQ(a->GetCurrentState(), "Bob");
    EXPECT_NEAR(a->stateTime(), 0.3, 1e-4);

    a->Play("Still");  // speed 0
    Frames(3, 0.1);
    EXPECT_EQ(a->GetCurrentState(), "Still");
    EXPECT_EQ(a->stateTime(), 0);
    // Bob had already moved the arm by 0.3 s, so Still must have put it back at the origin.
    EXPECT_EQ(arm->transform().localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(AnimatorTest, NonLoopingClipEndsOnItsLastPoseThenLetsGo) {
    auto wave = Clip(R"({"tracks": [
        {"path": "Arm", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.3, "value": [1, 0]}]},
        {"path": "Arm/Glow", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.15, "value": true}]}]})");
    auto idle = Clip(R"({"tracks": [{"path": "Arm", "property": "localScale", "keys": [{"time": 0, "value": [2, 2]}]}]})");
    auto ctl = Controller(wave, "Idle");
    ctl->states["Idle"] = {idle, 1, {}};
    auto* a = Animated(ctl);
    // At 0.1 s the boolean track is still on its first key. At 0.2 s it has passed the key at 0.15
    // and switches.
    Frames(1, 0.1);
    EXPECT_FALSE(glow->activeSelf());
    Frames(1, 0.1);
    EXPECT_TRUE(glow->activeSelf());
    Frames(4, 0.1);
    EXPECT_EQ(a->GetCurrentState(), "Idle");
    // Idle has no position track, so the arm keeps the last position that wave gave it.
    EXPECT_EQ(arm->transform().localPosition(), (Vector3{1, 0, 0}));
    // The key holds only x and y; z stays 1.
    EXPECT_EQ(arm->transform().localScale(), (Vector3{2, 2, 1}));

    // Once wave has ended, a position set from outside must survive further frames. If the
    // finished clip still wrote its pose, the arm would jump back to (1, 0, 0).
    arm->transform().set_localPosition({7, 0, 0});
    Frames(3, 0.1);
    EXPECT_EQ(arm->transform().localPosition(), (Vector3{7, 0, 0}));
}

TEST_F(AnimatorTest, ColourTrackDrivesAnyRegisteredColourAndCanRunInRealTime) {
    auto fade = Clip(R"({"tracks": [{"path": "Arm", "property": "color",
        "keys": [{"time": 0, "value": [1, 1, 1, 0]}, {"time": 1, "value": "#ff000080"}]}]})");
    patient = GameObject::Create("Loading");
    patient->SetActive(false);
    arm = GameObject::Create("Arm");
    arm->transform().SetParent(&patient->transform(), false);
    auto* tint = arm->AddComponent<Tinted>();
    auto* a = patient->AddComponent<Animator>();
    a->controller = Controller(fade);
    a->unscaledTime = true;
    patient->SetActive(true);
    // Game time stands still, so only an animator on unscaled time can move on; five frames bring
    // it to 0.5 s.
    engine->set_timeScale(0);
    Frames(5, 0.1);
    // Halfway, green has gone from 1 to 0.5. Alpha runs from 0 to hex 80, which is 128/255, and
    // has reached half of that.
    EXPECT_NEAR(tint->color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.5f * 128 / 255, 1e-3f);
}

TEST_F(AnimatorTest, EventReachesEveryListenerEvenPastAFaultyOne) {
    // Both events fall within the first frame. No component has a method Nobody, so that one has
    // to show up in the log by name.
    auto clip = Clip(R"({"length": 1, "events": [{"time": 0.05, "method": "Done"}, {"time": 0.05, "method": "Nobody"}]})");
    patient = GameObject::Create("Patient");
    patient->SetActive(false);
    patient->AddComponent<FaultyListener>();
    patient->AddComponent<ClipListener>();
    patient->AddComponent<Animator>()->controller = Controller(clip);
    patient->SetActive(true);
    Frames(1, 0.1);
    EXPECT_THAT(gCalls, ElementsAre("Done @1"));
    // The exception is logged and does not leave the frame update.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "'Nobody'"));
}

TEST_F(AnimatorTest, MissingStatesAreRejectedAtLoad) {
    auto clip = Clip(R"({"length": 1})");
    auto noDefault = Controller(clip);
    noDefault->defaultState = "Run";
    auto badNext = Controller(clip, "Jump");
    struct Case {
        std::shared_ptr<AnimatorController> controller;
        const char* fault;  // empty: sound
    };
    const Case cases[] = {
        {Controller(clip), ""},
        {nullptr, "controller: an Animator needs a controller"},
        {noDefault, "controller: defaultState 'Run' is not one of the states"},
        {badNext, "controller: state 'Main' goes on to 'Jump'"},
    };
    for (const Case& c : cases) {
        // An Animator without a GameObject will do here, because only its controller field is
        // being checked.
        Animator a;
        a.controller = c.controller;
        RecordingCheck check;
        a.ValidateData(check);
        if (*c.fault == 0) EXPECT_TRUE(check.fails.empty());
        else EXPECT_THAT(check.fails, ElementsAre(HasSubstr(c.fault)));
    }

    try {
        // A controller file with this fault is already refused when it is loaded, before an
        // Animator uses it.
        Assets::Load<AnimatorController>("anim/nodefault.controller.json");
        FAIL() << "a controller without its default state was loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, "anim/nodefault.controller.json");
        EXPECT_THAT(e.what(), HasSubstr("'Run'"));
    }
}

TEST_F(AnimatorTest, MalformedClipsNameThePlace) {
    struct Case {
        const char* clip;
        const char* where;
    };
    // In turn: an unknown property, a key earlier than the one before it, a sprite that does not
    // exist, an event beyond the clip's length and an event without a method. The late event is
    // blamed on the length, not on the event.
    const Case cases[] = {
        {R"({"tracks": [{"path": "", "property": "alpha", "keys": [{"time": 0, "value": 1}]}]})", "$.tracks[0].property"},
        {R"({"tracks": [{"property": "localScale", "keys": [{"time": 0.5, "value": [1, 1]}, {"time": 0.2, "value": [1, 1]}]}]})",
         "$.tracks[0].keys[1]"},
        {R"({"tracks": [{"property": "sprite", "keys": [{"time": 0, "value": "sprites/none.svg"}]}]})",
         "$.tracks[0].keys[0].value"},
        {R"({"length": 0.5, "events": [{"time": 0.8, "method": "Done"}]})", "$.length"},
        {R"({"events": [{"time": 0.1}]})", "$.events[0]"},
    };
    for (const Case& c : cases) {
        try {
            Clip(c.clip);
            ADD_FAILURE() << "accepted " << c.clip;
        } catch (const DataError& e) {
            // jsonPath is compared exactly, so an error that names only the enclosing track or key
            // list would fail.
            EXPECT_EQ(e.jsonPath, c.where) << c.clip << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace tc
