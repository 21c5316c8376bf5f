#pragma once
// A strip of five tick slots in a horizontal layout. Each ended task ticks the next
// slot with a particle burst; in the middle of a long level the strip then scrolls
// one slot to the left (125 units of padding over 50 moves, every 0.02 s of scaled
// time) and recycles its oldest slot as a pending one at the right end, so five
// slots serve any number of tasks.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Reflection.h"

namespace tc {

class RectTransform;
class ParticleSystem;
class HorizontalLayoutGroup;

class TaskBar : public Component {
public:
    static constexpr int kSlots = 5;

    int totalTask = 0;  // tasks of the level, for the scrolling rule
    std::vector<Ref<GameObject>> TaskChecks;  // the five slots; first child of each: its pending mark
    Ref<RectTransform> TransUpdate;           // rebuilt after each scroll move
    Ref<ParticleSystem> ParticalTaskEnd;
    Ref<HorizontalLayoutGroup> sterringLayout;
    int currenttask = 0;
    int TickIndx = 0;      // slot to tick next
    int SimblingIndx = 0;  // slot to recycle next
    float left = 50;       // padding, canvas units
    float Right = -50;

    void Task_Ended();
    void ResetTaskBar();

    void OnFirstFrame() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<TaskBar>& t);

private:
    void Eventadd();
    void LayoutMove();
    Routine SetUp();
    GameObject& PendingMark(int slot) const;
    void ApplyPadding();
};

}  // namespace tc
