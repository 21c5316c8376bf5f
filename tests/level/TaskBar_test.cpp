/*
 * Runs the task bar on its own canvas, without a gameplay level, and follows its five slots as
 * tasks end. Ending a task ticks a slot at once; in longer levels the strip then scrolls after a
 * wait, and the slot that left the view moves to the end to be used again. Bar builds the object
 * from JSON and steps past its set-up, and the tests compare the slot order, the marks and the
 * layout's padding.
 */
#include "level/TaskBar.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "level/LevelScene.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace tc {
namespace {

using nlohmann::json;

class TaskBarTest : public test::LevelScene {
protected:
    // The slot count is a parameter so that a strip of the wrong size can be built too. The strip
    // serves both as TransUpdate and as sterringLayout, so the padding and the slot order are read
    // from one object.
    TaskBar& Bar(int totalTask, int slots = TaskBar::kSlots) {
        json strip = {{"name", "Strip"}, {"id", "strip"}, {"rect", json::object()},
                      {"components", {{{"type", "HorizontalLayoutGroup"}, {"padding", {{"left", 50}, {"right", -50}}}}}},
                      {"children", json::array()}};
        json checks = json::array();
        for (int i = 0; i < slots; ++i) {
            std::string id = "slot" + std::to_string(i);
            strip["children"].push_back({{"name", "Slot" + std::to_string(i)}, {"id", id}, {"rect", json::object()},
                                         {"children", {{{"name", "Mark"}, {"rect", json::object()}}}}});
            checks.push_back("#" + id);
        }
        json root = {{"name", "TaskBarCanvas"},
                     {"rect", json::object()},
                     {"components",
                      {{{"type", "Canvas"}},
                       {{"type", "TaskBar"}, {"totalTask", totalTask}, {"TaskChecks", checks}, {"TransUpdate", "#strip"},
                        {"ParticalTaskEnd", "#burst"}, {"sterringLayout", "#strip"}}}},
                     {"children", {strip, {{"name", "Burst"}, {"id", "burst"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}}}}};
        bar_ = Instantiate(*Template::FromJson(root, "taskbar.json"));
        Run(2.1);  // its set-up waits 2 s
        return Get<TaskBar>(*bar_);
    }
    HorizontalLayoutGroup& Layout() const { return Get<HorizontalLayoutGroup>(Find(*bar_, "Strip")); }
    GameObject& Slot(int i) const { return Find(*bar_, "Strip/Slot" + std::to_string(i)); }
    // A slot's first child is its mark: active while the task is open, switched off by the tick.
    bool Pending(int i) const { return Slot(i).transform().GetChild(0).gameObject().activeSelf(); }

    Ref<GameObject> bar_;
};

TEST_F(TaskBarTest, TenTasksScrollForTasksThreeToSevenAndRecycleSlotsAtTheEnd) {
    TaskBar& bar = Bar(10);
    std::vector<int> scrolled;
    for (int task = 1; task <= 10; ++task) {
        bar.Task_Ended();
        // Read before the wait, so a change afterwards means that this task caused a scroll; the
        // old value is the slot that gets recycled.
        int before = bar.SimblingIndx;
        Run(2.0);
        if (task == 3) {
            // The first scroll moves: 47.5 and 45 truncated toward zero.
            Frames(1);
            // The padding moves by 2.5 a step and is stored as whole numbers: 50 to 47.5 is kept
            // as 47, and -47.5 as -47.
            EXPECT_EQ(Layout().padding.left, 47);
            EXPECT_EQ(Layout().padding.right, -47);
            Run(0.02);
            EXPECT_EQ(Layout().padding.left, 45);
            EXPECT_EQ(Layout().padding.right, -45);
        }
        Run(1.1);
        if (bar.SimblingIndx != before) {
            scrolled.push_back(task);
            int recycled = before;
            // The recycled slot is last among the five, has its mark back, and the padding is at
            // its start value, ready for the next scroll.
            EXPECT_EQ(Slot(recycled).transform().GetSiblingIndex(), 4) << "task " << task;
            EXPECT_TRUE(Pending(recycled));
            EXPECT_EQ(Layout().padding.left, 50);
            EXPECT_EQ(Layout().padding.right, -50);
        }
    }
    // Ten tasks over five slots need five scrolls.
    EXPECT_EQ(scrolled, (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(bar.currenttask, 10);
    // Ten ticks go round the five slots twice, back to index 0.
    EXPECT_EQ(bar.TickIndx, 0);
}

TEST_F(TaskBarTest, ShortLevelsScrollLittleOrNothing) {
    struct Case {
        int total;
        int scrolls;
    };
    // The scrolls make up for the tasks beyond the five slots: none for 5 tasks, one for 6.
    for (Case c : {Case{5, 0}, Case{6, 1}}) {
        TaskBar& bar = Bar(c.total);
        for (int task = 1; task <= c.total; ++task) {
            bar.Task_Ended();
            // Long enough for the wait and the scroll to finish before the next task ends.
            Run(3.2);
        }
        EXPECT_EQ(bar.SimblingIndx, c.scrolls) << "totalTask " << c.total;
        Destroy(bar_);
        // Lets the destruction take place before the next bar is built.
        Frames(1);
    }
}

TEST_F(TaskBarTest, TicksFollowTheSlotsInTurnAndResetRestoresTheStrip) {
    TaskBar& bar = Bar(5);
    for (int i = 0; i < 5; ++i) {
        bar.Task_Ended();
        EXPECT_FALSE(Pending(i));
    }
    EXPECT_EQ(bar.TickIndx, 0);
    // Puts the slots out of order by hand, as five tasks cause no scroll; the reset must bring
    // back the order as well as the marks.
    Slot(0).transform().SetSiblingIndex(4);
    bar.ResetTaskBar();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Pending(i));
        EXPECT_EQ(Slot(i).transform().GetSiblingIndex(), i);
    }
    EXPECT_EQ(bar.currenttask, 0);
}

TEST_F(TaskBarTest, AStripWithoutFiveSlotsIsRejectedAtLoad) {
    try {
        // One slot short: the error has to name the TaskChecks field.
        Bar(10, 4);
        FAIL() << "accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("TaskChecks"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tc
