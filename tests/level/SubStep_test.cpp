/*
 * Checks how a plain sub-step shows and hides its objects at its start and at its completion, and
 * that the specialised kinds inherit its fields and methods by name. SubStepTest builds a level
 * with four objects, one for each list, and reads their state as a string of four digits. The
 * tests call ThingsDoneStart and SubStepCompleted directly, in that order, so no frames need to
 * pass between them.
 */
#include "level/SubStep.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

// A plain SubStep with its four object lists over "A".."D", all active but "B" and "D".
class SubStepTest : public test::SubstepScene {
protected:
    // The flags are merged last, so a test can replace an object list as well as turn a switch on.
    void Make(json flags) {
        json f = {{"type", "SubStep"},
                  {"ObjectToDisable", {"#a"}},
                  {"ObjectToActivate_OnStart", {"#b"}},
                  {"ObjectToDisable_onComplete", {"#c"}},
                  {"ObjectToActivate", {"#d"}}};
        f.update(flags);
        Build(Level(f, {{{"name", "A"}, {"id", "a"}},
                        {{"name", "B"}, {"id", "b"}, {"active", false}},
                        {{"name", "C"}, {"id", "c"}},
                        {{"name", "D"}, {"id", "d"}, {"active", false}}}));
    }
    // One digit per object in the order A B C D, 1 for active; an untouched scene reads "1010".
    std::string Shown() {
        std::string s;
        for (const char* n : {"A", "B", "C", "D"}) s += Obj(n).activeSelf() ? '1' : '0';
        return s;
    }
    SubStep& Sub() { return Get<SubStep>("Sub"); }
};

TEST_F(SubStepTest, EachListRunsOnlyWithItsSwitch) {
    struct Case {
        json flags;
        std::string afterStart, afterComplete;  // A B C D shown
    };
    // With all four switches on, the start hides A and shows B ("0110"), then completion hides C
    // and shows D ("0101").
    for (const Case& c : {Case{json::object(), "1010", "1010"},
                          Case{{{"CanDisableObjectOnStart", true}}, "0010", "0010"},
                          Case{{{"CanActivateObjectOnStart", true}}, "1110", "1110"},
                          Case{{{"CanActivateObjectOnComplete", true}}, "1010", "1011"},
                          Case{{{"CanDisableObjectOnComplete", true}}, "1010", "1000"},
                          Case{{{"CanDisableObjectOnStart", true}, {"CanActivateObjectOnStart", true},
                                {"CanActivateObjectOnComplete", true}, {"CanDisableObjectOnComplete", true}},
                               "0110", "0101"}}) {
        SCOPED_TRACE(c.flags.dump());
        // A new scene for each case, as the previous one left its objects changed.
        Make(c.flags);
        Sub().ThingsDoneStart();
        EXPECT_EQ(Shown(), c.afterStart);
        EXPECT_FALSE(Sub().IsSubStepCompleted());
        Sub().SubStepCompleted();
        EXPECT_EQ(Shown(), c.afterComplete);
        EXPECT_TRUE(Sub().IsSubStepCompleted());
        EXPECT_EQ(Reports(), 0);  // the base never reports: its kinds do
    }
}

TEST_F(SubStepTest, AnObjectBothHiddenAndShownAtStartEndsShown) {
    // Hiding runs first, then showing.
    Make({{"CanDisableObjectOnStart", true}, {"CanActivateObjectOnStart", true}, {"ObjectToDisable", {"#a", "#b"}},
          {"ObjectToActivate_OnStart", {"#a"}}});
    Sub().ThingsDoneStart();
    // From "1010", hiding A and B gives "0010" and showing A gives "1010". In the opposite order A
    // would end hidden.
    EXPECT_EQ(Shown(), "1010");
}

TEST_F(SubStepTest, KindsInheritTheBaseFieldsAndOperationsByName) {
    // Levels name these types and fields as text, so renaming one breaks level data without a
    // compile error.
    for (const char* kind : {"TransformChange", "ImageFill", "SpriteFade", "SequenceStep", "PressCorrectItem",
                             "SelectionPanel", "CheckEyeSight", "ItemSelectionSubStep", "AnimationStep", "CameraZooming"}) {
        SCOPED_TRACE(kind);
        const TypeInfo* t = Registry::Find(kind);
        // Fatal on failure, because the checks below go through the pointer.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->IsA(*Registry::Find("SubStep")));
        for (const char* f : {"Delay", "DelayToActivateSubStep", "TimeToComplete", "_parent", "substepCompleted"})
            EXPECT_NE(t->FindField(f), nullptr) << f;
        EXPECT_TRUE(t->HasMethod("SubStepCompleted"));
        EXPECT_TRUE(t->HasMethod("ThingsDoneStart"));
    }
}

}  // namespace
}  // namespace tc
