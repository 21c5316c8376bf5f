/*
 * Builds a lone patient from a JSON template and checks its blink timing, its eye and face
 * sprites, and the errors that bad fields raise at load. Patient() lays a test's fields over a
 * default component and keeps the object in patient_, which Eyes() and Face() read, so it has to
 * run before either of them. The tests then step game time and compare the path of the sprite on
 * show. Rejection() goes no further than parsing and hands back the error text.
 */
#include "level/Character_Manager.h"

#include <nlohmann/json.hpp>

#include "level/LevelScene.h"
#include "platform/data/SceneLoader.h"
#include "platform/graphics/SpriteRenderer.h"

namespace tc {
namespace {

using nlohmann::json;

class Character_ManagerTest : public test::LevelScene {
protected:
    // A patient alone; OpenEyeTime 3 and blinkTime 0.2 unless the fields say otherwise.
    Character_Manager& Patient(json fields = json::object(), bool active = true) {
        // "#eyes" and "#face" refer to the ids of the two children below. The order of the sprites
        // matters: open before closed, and normal, smile, angry, confuse for the faces.
        json c = {{"type", "Character_Manager"}, {"Eye_Img", "#eyes"}, {"Face_Img", "#face"}, {"OpenEyeTime", 3},
                  {"blinkTime", 0.2}, {"eyesSprites", {"sprites/eyes_open.png", "sprites/eyes_closed.png"}},
                  {"faceSprites", {"sprites/normal.png", "sprites/smile.png", "sprites/angry.png", "sprites/confuse.png"}}};
        // Replaces whole top-level entries, so a test that passes a sprite list has to give all of
        // it.
        c.update(fields);
        json root = {{"name", "Patient"},
                     {"active", active},
                     {"components", {c}},
                     {"children",
                      {{{"name", "Eyes"}, {"id", "eyes"}, {"components", {{{"type", "SpriteRenderer"}}}}},
                       {{"name", "Face"}, {"id", "face"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}};
        patient_ = Instantiate(*Template::FromJson(root, "patient.json"));
        return Get<Character_Manager>(*patient_);
    }
    std::string Eyes() const { return Find(*patient_, "Eyes").GetComponent<SpriteRenderer>()->sprite->path; }
    std::string Face() const { return Find(*patient_, "Face").GetComponent<SpriteRenderer>()->sprite->path; }
    // Returns the message of the DataError that parsing raises. Without one it returns "accepted",
    // which holds no field name, so the searches in the tests then fail.
    static std::string Rejection(json fields) {
        // Both image references point at the object itself, which carries a SpriteRenderer, so no
        // children are needed and only the given fields can be at fault.
        json c = {{"type", "Character_Manager"}, {"Eye_Img", "#self"}, {"Face_Img", "#self"}};
        c.update(fields);
        try {
            Template::FromJson({{"name", "Patient"}, {"id", "self"}, {"components", {c, {{"type", "SpriteRenderer"}}}}},
                               "bad.json");
        } catch (const DataError& e) {
            return e.what();
        }
        return "accepted";
    }

    Ref<GameObject> patient_;
};

constexpr const char* kOpen = "sprites/eyes_open.png";
constexpr const char* kClosed = "sprites/eyes_closed.png";

TEST_F(Character_ManagerTest, BlinkOpensAtOnceClosesAtThreeOpensAtThreePointTwo) {
    Patient();
    EXPECT_EQ(Eyes(), kOpen);
    struct Mark {
        double at;
        const char* eyes;
    };
    double t0 = Now();
    // With 3 s open and 0.2 s closed the eyes close at 3.0, open at 3.2 and close again at 6.2.
    // Each mark lies 0.05 s to one side of such a change.
    for (Mark m : {Mark{2.95, kOpen}, Mark{3.05, kClosed}, Mark{3.15, kClosed}, Mark{3.25, kOpen}, Mark{6.15, kOpen},
                   Mark{6.25, kClosed}}) {
        // Runs only what is left until the mark, counted from t0, so the rounding to whole frames
        // doesn't add up from mark to mark.
        Run(m.at - (Now() - t0));
        EXPECT_EQ(Eyes(), m.eyes) << "at " << m.at << " s";
    }
}

TEST_F(Character_ManagerTest, CloseStopsTheCycleAndStartBlinkingGoesOnWhereItStopped) {
    Character_Manager& p = Patient();
    // One second in, the cycle is still within its 3 s open wait.
    Run(1);
    p.CloseEyes();
    EXPECT_FALSE(p.isBlinkCycleRunning);
    Run(5);
    EXPECT_EQ(Eyes(), kClosed);
    p.StartBlinking();  // stopped in its open wait: the rest of it is dropped, the eyes close
    Frames(2);
    EXPECT_EQ(Eyes(), kClosed);
    // Just over the blinkTime of 0.2 s, so the resumed cycle has opened the eyes again.
    Run(0.25);
    EXPECT_EQ(Eyes(), kOpen);
    EXPECT_TRUE(p.isBlinkCycleRunning);
}

TEST_F(Character_ManagerTest, ClosedPatientRunsNoCycleAndOpenEyesMakesOne) {
    Character_Manager& p = Patient({{"eyeStatus", "close"}});
    EXPECT_EQ(Eyes(), kClosed);
    // Longer than a full cycle of 3.2 s, so a cycle that ran by mistake would have had time to
    // start.
    Run(4);
    EXPECT_EQ(Eyes(), kClosed);
    EXPECT_FALSE(p.BlinkCycle.valid());
    p.OpenEyes();
    EXPECT_EQ(Eyes(), kOpen);
    // Falls in the closed stretch between 3.0 and 3.2 s, which shows that OpenEyes began a cycle
    // with a full open wait.
    Run(3.1);
    EXPECT_EQ(Eyes(), kClosed);
}

TEST_F(Character_ManagerTest, StartBlinkingWhileInactiveStoresACycleButRunsNothing) {
    Character_Manager& p = Patient({{"eyeStatus", "close"}}, false);
    p.StartBlinking();
    // The handle is stored although the object is inactive; valid() alone therefore doesn't tell
    // that the eyes are blinking.
    EXPECT_TRUE(p.BlinkCycle.valid());
    EXPECT_FALSE(p.BlinkCycle.running());
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "inactive"));
}

TEST_F(Character_ManagerTest, FaceSpritesAreChosenByValue) {
    Character_Manager& p = Patient({{"faceStatus", "smile"}});
    Frames(1);
    EXPECT_EQ(Face(), "sprites/smile.png");
    for (auto [face, sprite] : {std::pair{FaceStatus::normal, "sprites/normal.png"},
                                std::pair{FaceStatus::angry, "sprites/angry.png"},
                                std::pair{FaceStatus::confuse, "sprites/confuse.png"}}) {
        // No frame passes before the check: the new sprite has to be in place when the call
        // returns.
        p.ChangeFaceExpression(face);
        EXPECT_EQ(Face(), sprite);
    }
}

// Each case spoils one field and keeps the others whole, so the field named in the message shows
// which check refused it. The last case is a missing image reference, not a short list.
TEST_F(Character_ManagerTest, ShortSpriteListsAreRejectedAtLoad) {
    EXPECT_NE(Rejection({{"eyesSprites", {"sprites/eyes_open.png"}},
                         {"faceSprites", {"sprites/normal.png", "sprites/smile.png", "sprites/angry.png", "sprites/confuse.png"}}})
                  .find("eyesSprites"),
              std::string::npos);
    EXPECT_NE(Rejection({{"eyesSprites", {"sprites/eyes_open.png", "sprites/eyes_closed.png"}},
                         {"faceSprites", {"sprites/normal.png", "sprites/smile.png"}}})
                  .find("faceSprites"),
              std::string::npos);
    EXPECT_NE(Rejection({{"Eye_Img", nullptr},
                         {"eyesSprites", {"sprites/eyes_open.png", "sprites/eyes_closed.png"}},
                         {"faceSprites", {"sprites/normal.png", "sprites/smile.png", "sprites/angry.png", "sprites/confuse.png"}}})
                  .find("Eye_Img"),
              std::string::npos);
}

}  // namespace
}  // namespace tc
