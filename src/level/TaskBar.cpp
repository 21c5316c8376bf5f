/*
 * Shows progress as a row of five slots used as a ring, so that a level can have more steps than
 * slots. Task_Ended ticks the slot at TickIndx and, in the middle of a level, starts LayoutMove
 * repeating; that slides the row by one slot through its padding, then moves the slot at
 * SimblingIndx to the end as a fresh one. TaskChecks keeps its order throughout; only the sibling
 * order on screen changes.
 */
#include "level/TaskBar.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace tc {

namespace {
constexpr float kLeftStart = 50, kRightStart = -50;
constexpr float kLeftEnd = -75, kRightEnd = 75;  // one slot pitch (125 units) of travel
constexpr float kMoveStep = 2.5f;
constexpr float kScrollDelay = 2, kScrollRate = 0.02f;  // seconds
constexpr float kBurstSeconds = 2;

float MoveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}
int NextSlot(int i) { return i == TaskBar::kSlots - 1 ? 0 : i + 1; }
}  // namespace

void TaskBar::OnFirstFrame() { StartRoutine(SetUp(), "SetUp"); }

Routine TaskBar::SetUp() {
    co_await WaitForSeconds(2);
    currenttask = 0;
    TickIndx = 0;
    SimblingIndx = 0;
}

GameObject& TaskBar::PendingMark(int slot) const {
    return TaskChecks.at(static_cast<size_t>(slot))->transform().GetChild(0).gameObject();
}

void TaskBar::ResetTaskBar() {
    currenttask = 0;
    TickIndx = 0;
    SimblingIndx = 0;
    for (int i = 0; i < static_cast<int>(TaskChecks.size()); ++i) {
        // Ascending order matters: each slot placed leaves the ones before it where they are.
        TaskChecks.at(static_cast<size_t>(i))->transform().SetSiblingIndex(i);
        PendingMark(i).SetActive(true);
    }
}

void TaskBar::Task_Ended() {
    currenttask += 1;
    PendingMark(TickIndx).SetActive(false);
    ParticalTaskEnd->transform().set_position(TaskChecks.at(static_cast<size_t>(TickIndx))->transform().position());
    ParticalTaskEnd->Play();
    CallLater("Eventadd", kBurstSeconds);
    // Scrolls once for each step beyond the five slots: with totalTask 8 that is after tasks 3, 4
    // and 5, and with totalTask 5 never.
    if (currenttask > 2 && currenttask < totalTask - 2) CallRepeating("LayoutMove", kScrollDelay, kScrollRate);
    TickIndx = NextSlot(TickIndx);
}

void TaskBar::Eventadd() {
    if (ParticalTaskEnd->isPlaying()) ParticalTaskEnd->Stop();
}

void TaskBar::ApplyPadding() {
    // Truncated toward zero: 47.5 shows as 47, -47.5 as -47.
    sterringLayout->padding.left = static_cast<int>(left);
    sterringLayout->padding.right = static_cast<int>(Right);
}

void TaskBar::LayoutMove() {
    // Left and right padding change by opposite amounts, so their sum stays the same while the row
    // shifts. From 50 to -75 takes 125 / 2.5 = 50 calls, about 1 s at kScrollRate.
    left = MoveTowards(left, kLeftEnd, kMoveStep);
    Right = MoveTowards(Right, kRightEnd, kMoveStep);
    ApplyPadding();
    // True only on arrival at -75, as the value before it is -72.5.
    if (left < -74.5f) {
        CancelCalls("LayoutMove");  // ends every repetition, also one started by a later task
        // Resetting the padding and moving the leading slot to the end belong together: the slot's
        // departure makes up for the 125 units jumped back, so the row appears to stand still.
        left = kLeftStart;
        Right = kRightStart;
        ApplyPadding();
        PendingMark(SimblingIndx).SetActive(true);
        TaskChecks.at(static_cast<size_t>(SimblingIndx))->transform().SetSiblingIndex(kSlots - 1);
        SimblingIndx = NextSlot(SimblingIndx);
    }
    if (auto* layout = TransUpdate->GetComponent<HorizontalLayoutGroup>()) layout->SetDirty();
}

void TaskBar::ValidateData(DataCheck& check) const {
    // The slot indexes wrap at kSlots, so at() would throw with fewer entries.
    if (TaskChecks.size() != kSlots)
        check.Fail("TaskChecks", "needs exactly 5 slots, has " + std::to_string(TaskChecks.size()));
    for (size_t i = 0; i < TaskChecks.size(); ++i)
        if (!TaskChecks[i] || TaskChecks[i]->transform().childCount() == 0)
            check.Fail("TaskChecks[" + std::to_string(i) + "]", "a slot needs its pending mark as first child");
}

void TaskBar::Reflect(TypeBuilder<TaskBar>& t) {
    t.field("totalTask", &TaskBar::totalTask)
        .field("TaskChecks", &TaskBar::TaskChecks)
        .field("TransUpdate", &TaskBar::TransUpdate)
        .field("ParticalTaskEnd", &TaskBar::ParticalTaskEnd)
        .field("sterringLayout", &TaskBar::sterringLayout)
        .runtime("currenttask", &TaskBar::currenttask)
        .runtime("TickIndx", &TaskBar::TickIndx)
        .runtime("SimblingIndx", &TaskBar::SimblingIndx)
        .runtime("left", &TaskBar::left)
        .runtime("Right", &TaskBar::Right)
        .method("Task_Ended", &TaskBar::Task_Ended)
        .method("ResetTaskBar", &TaskBar::ResetTaskBar)
        .method("Eventadd", &TaskBar::Eventadd)
        .method("LayoutMove", &TaskBar::LayoutMove);
}

}  // namespace tc
