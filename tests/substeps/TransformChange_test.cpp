/*
 * Walks the object "Target" through a list of poses, driven by a component on "Sub", and checks
 * the path, the index and the moment of the report. Completion has two routes: without a
 * countdown, a "Once" walk reports on reaching its last pose; with TimeToComplete set, only the
 * countdown reports, whatever pose has been reached. Scene produces the template text, Build
 * instantiates it, and Start activates "Sub", from which the delay is measured.
 */
#include "substeps/TransformChange.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

// The driven object "Target" (at the origin unless `target` places it).
std::string Scene(json sub, json target = json::object()) {
    sub["type"] = "TransformChange";
    sub["OperationObject"] = "#target";
    json t = {{"name", "Target"}, {"id", "target"}};
    if (!target.empty()) t["transform"] = target;
    return test::SubstepScene::Level(sub, json::array({t}));
}

// Position and scale have only x and y; rz is the turn about z in degrees.
json Pose(float x, float y, float rz = 0, float s = 1) {
    return {{"position", {{"x", x}, {"y", y}}}, {"rotation", {{"x", 0}, {"y", 0}, {"z", rz}}},
            {"scale", {{"x", s}, {"y", s}}}};
}

class TransformChangeTest : public test::SubstepScene {
protected:
    TransformChange& Sub() { return Get<TransformChange>("Sub"); }
    Transform& Target() { return Obj("Target").transform(); }
};

TEST_F(TransformChangeTest, OnceReportsOnTheFrameTheLastPoseIsReached) {
    // Speed x frame time of 1 or more lands on a pose in one frame.
    Build(Scene({{"Delay", 0.5}, {"Speed", 1000}, {"isPositionChange", true}, {"isScaleChange", true},
                 {"Transforms", {Pose(1, 0, 0, 2), Pose(2, 0, 0, 2), Pose(3, 1, 0, 2)}}}));
    // Three poses at one frame each put the report near 0.53 s after this moment.
    const double start = Start();
    const double at = RunUntilReport(5);
    // Delay, then one frame per pose.
    EXPECT_NEAR(at - start, 0.5 + 3 * kDt, kLate);
    EXPECT_EQ(Target().localPosition(), (Vector3{3, 1, 0}));
    EXPECT_EQ(Target().localScale().z, 0);  // the depth scale is written as 0
    // Two more seconds on the last pose must not add a second report.
    Run(2);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(TransformChangeTest, CountdownCompletesAfterTheDelayWhetherOrNotThePoseIsReached) {
    // Speed 1000 arrives in one frame and 0.01 barely moves. Both must report at 1 + 3 = 4 s, so
    // an early arrival does not shorten the countdown and a late one does not extend it.
    for (float speed : {1000.0f, 0.01f}) {
        SCOPED_TRACE(speed);
        Build(Scene({{"Delay", 1}, {"TimeToComplete", 3}, {"Speed", speed}, {"isPositionChange", true},
                     {"Transforms", {Pose(5, 0)}}}));
        const double start = Start();
        const double at = RunUntilReport(6);
        EXPECT_NEAR(at - start, 4, kLate);
        Run(1);
        EXPECT_EQ(Reports(), 1);
    }
}

TEST_F(TransformChangeTest, NoPoseWorkOnTheFrameTheCountdownCompletes) {
    // The pose is 100 units away, so the object is still under way when the countdown ends and a
    // skipped frame of movement can be seen.
    Build(Scene({{"TimeToComplete", 0.2}, {"Speed", 1}, {"isPositionChange", true}, {"Transforms", {Pose(100, 0)}}}));
    Start();
    float before = 0;
    while (Reports() == 0) {
        // Taken before each frame, so when the loop ends this is the position just before the
        // frame that reported.
        before = Target().localPosition().x;
        Frames(1);
    }
    EXPECT_GT(before, 0);
    EXPECT_EQ(Target().localPosition().x, before);
    Frames(1);  // after completion the walk goes on
    EXPECT_GT(Target().localPosition().x, before);
}

TEST_F(TransformChangeTest, WalkModesStepTheIndex) {
    struct Case {
        const char* anim;
        std::vector<int> indices;  // after each frame of pose work
    };
    // Yoyo starts backwards, so pose 0 turns it first; each end is aimed at twice.
    for (const Case& c : {Case{"Yoyo", {0, 1, 2, 2, 1, 0, 0, 1}}, Case{"Repeat", {1, 2, 0, 1, 2, 0, 1, 2}},
                          Case{"Once", {1, 2, 2, 2, 2, 2, 2, 2}}}) {
        SCOPED_TRACE(c.anim);
        // Speed 1000 gives one arrival per frame, so each frame makes one index decision. "Repeat"
        // wraps from 2 to 0 and "Once" stays at 2. The 100 s countdown outlasts the test, which
        // also keeps "Once" from reporting on arrival.
        Build(Scene({{"_anim", c.anim}, {"TimeToComplete", 100}, {"Speed", 1000}, {"isPositionChange", true},
                     {"Transforms", {Pose(1, 0), Pose(2, 0), Pose(3, 0)}}}));
        Start();
        Frames(1);  // the delay of 0 ends after this frame's work
        std::vector<int> seen;
        for (size_t i = 0; i < c.indices.size(); ++i) {
            Frames(1);
            seen.push_back(Sub().index);
        }
        EXPECT_EQ(seen, c.indices);
        EXPECT_EQ(Reports(), 0);  // only the countdown would end these
    }
}

TEST_F(TransformChangeTest, LoopingWalksWithoutCountdownNeverReport) {
    for (const char* anim : {"Yoyo", "Repeat"}) {
        SCOPED_TRACE(anim);
        Build(Scene({{"_anim", anim}, {"Speed", 1000}, {"isPositionChange", true}, {"Transforms", {Pose(1, 0), Pose(2, 0)}}}));
        Start();
        // 300 frames at one pose per frame pass both ends many times, so a report tied to reaching
        // an end would show.
        Run(3);
        EXPECT_EQ(Reports(), 0);
    }
}

TEST_F(TransformChangeTest, ArrivalNeedsEveryDrivenChannelWithinItsThreshold) {
    // Speed 0 keeps the object where it starts, so only the start pose decides.
    struct Case {
        const char* what;
        json fields;
        json start;
        bool reports;
    };
    // The pose asks for 10 degrees. Starts at 9.1 and 8.9 are 0.9 and 1.1 away, on either side of
    // a 1 degree limit.
    const json rot = {{"isRotationChange", true}, {"Transforms", {Pose(0, 0, 10)}}};
    // Position is 0.09 off, within the default DisToCh, so scale decides: 1.05 against 1 passes
    // and 1.15 fails. The later case at 0.11 lies beyond DisToCh.
    const json posScale = {{"isPositionChange", true}, {"isScaleChange", true}, {"Transforms", {Pose(0.09f, 0, 0, 1)}}};
    const std::vector<Case> cases = {
        {"rotation 0.9 degrees off", rot, {{"rotation", {0, 0, 9.1}}}, true},
        {"rotation 1.1 degrees off", rot, {{"rotation", {0, 0, 8.9}}}, false},
        {"position within DisToCh, scale 0.05 off", posScale, {{"scale", {{"x", 1.05}, {"y", 1}, {"z", 1}}}}, true},
        {"position within DisToCh, scale 0.15 off", posScale, {{"scale", {{"x", 1.15}, {"y", 1}, {"z", 1}}}}, false},
        {"position beyond DisToCh", {{"isPositionChange", true}, {"Transforms", {Pose(0.11f, 0)}}}, json::object(), false},
        {"no channel driven: one pose per frame", {{"Transforms", {Pose(5, 5), Pose(6, 6), Pose(7, 7)}}}, json::object(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json f = c.fields;
        f["Speed"] = 0;
        Build(Scene(f, c.start));
        Start();
        // 50 frames are ample for the case without channels, which needs one frame for each of its
        // three poses.
        Run(0.5);
        EXPECT_EQ(Reports(), c.reports ? 1 : 0);
    }
}

TEST_F(TransformChangeTest, AnEmptyPoseListIsRejectedAtLoad) {
    // Rejection returns "accepted" if the template loads, and then neither search below finds its
    // text.
    const std::string why = Rejection(Scene({{"Transforms", json::array()}}));
    EXPECT_NE(why.find("bad.json"), std::string::npos) << why;
    EXPECT_NE(why.find("Transforms"), std::string::npos) << why;
}

TEST_F(TransformChangeTest, NoteEachTransFormStoresTheCarriersOwnPose) {
    Build(Scene({{"indexNo", 1}, {"Transforms", {Pose(0, 0), Pose(0, 0)}}}));
    Transform& own = Obj("Sub").transform();
    own.set_localPosition({1.5f, -2, 7});
    own.set_localEulerAngles({0, 0, 30});
    own.set_localScale({2, 3, 4});
    // Called directly, without Start, so "Sub" is still inactive. indexNo 1 selects the slot to
    // overwrite; slot 0 must keep its values. Position and scale are stored as two components, so
    // the z values 7 and 4 are dropped.
    Sub().NoteEachTransForm();
    const MyTransform& p = Sub().Transforms[1];
    EXPECT_EQ(p.position, (Vector2{1.5f, -2}));
    EXPECT_NEAR(p.rotation.z, 30, 1e-3);
    EXPECT_EQ(p.scale, (Vector2{2, 3}));
    EXPECT_EQ(Sub().Transforms[0].position, (Vector2{0, 0}));
}

}  // namespace
}  // namespace tc
