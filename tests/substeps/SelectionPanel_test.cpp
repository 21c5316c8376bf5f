/*
 * Opens a panel over three hidden objects and chooses one by its zero-based index. A choice shows
 * the object and closes the panel in the same call, but the report follows a second later, so it
 * must survive the panel being inactive. SetUp builds and starts the level, so both tests begin
 * with the panel open.
 */
#include "substeps/SelectionPanel.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base/EngineError.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

class SelectionPanelTest : public test::SubstepScene {
protected:
    void SetUp() override {
        SubstepScene::SetUp();
        UseControllers();
        json objects = Controllers();
        for (const char* c : {"C0", "C1", "C2"}) objects.push_back({{"name", c}, {"id", c}, {"active", false}});
        Build(Level({{"type", "SelectionPanel"}, {"itemList", {"#C0", "#C1", "#C2"}}}, objects));
        Start();
        Frames(1);
    }
    SelectionPanel& Panel() { return Get<SelectionPanel>("Sub"); }
};

TEST_F(SelectionPanelTest, AChoiceShowsItsObjectClosesThePanelAndReportsOneSecondLater) {
    EXPECT_FALSE(Obj("Tray").activeSelf());  // hidden while the panel is open
    Run(0.5);
    const double chosen = Now();
    Panel().SelectItem(2);
    EXPECT_TRUE(Obj("C2").activeSelf());
    EXPECT_FALSE(Obj("C1").activeSelf());
    EXPECT_FALSE(Obj("Sub").activeSelf());
    // The report comes from the now inactive panel.
    const double at = RunUntilReport(3);
    EXPECT_NEAR(at - chosen, 1, 1.5 * kDt);
    EXPECT_TRUE(Obj("Tray").activeSelf());
    EXPECT_TRUE(Panel().IsSubStepCompleted());
    Run(2);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(SelectionPanelTest, AChoiceWithoutAnObjectIsAnEngineErrorAndChangesNothing) {
    // Indices 0 to 2 have objects; -1 and 3 are the nearest ones without.
    for (int i : {-1, 3}) EXPECT_THROW(Panel().SelectItem(i), EngineError) << i;
    EXPECT_TRUE(Obj("Sub").activeSelf());
    // Longer than the one second report delay, so a report begun by a failed choice would show up
    // here.
    Run(2);
    EXPECT_EQ(Reports(), 0);
}

}  // namespace
}  // namespace tc
