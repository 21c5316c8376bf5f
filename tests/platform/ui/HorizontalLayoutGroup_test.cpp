/*
 * Checks where a horizontal layout group puts its children, using a strip with five equal slots
 * and reading their edges in screen pixels. Layout happens in the next frame, or at once through
 * LayoutRebuilder, so every check follows one of the two.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

class HorizontalLayoutGroupTest : public UiTest {
protected:
    // A 1000 x 200 strip at the centre (x 40..1040) with five 100 x 80 slots.
    HorizontalLayoutGroup* MakeStrip() {
        GameObject* canvas = MakeCanvas("Hud");
        strip = MakeRect(canvas, "TaskBar", {0, 0}, {1000, 200});
        for (int i = 0; i < 5; ++i) slots.push_back(MakeRect(strip, "Slot" + std::to_string(i), {0, 0}, {100, 80}));
        auto* l = strip->AddComponent<HorizontalLayoutGroup>();
        // Left, right, top, bottom. The first slot therefore starts at 40 + 50 = 90, and the tops
        // lie 10 below the strip's top edge.
        l->padding = {50, -50, 10, 0};
        l->spacing = 25;
        return l;
    }
    float LeftEdge(int i) { return Rt(slots[i]).screenRect().x; }
    float TopEdge(int i) {
        Rect r = Rt(slots[i]).screenRect();
        // y grows upwards, so the top edge is the lower one plus the height.
        return r.y + r.height;
    }
    GameObject* strip = nullptr;
    std::vector<GameObject*> slots;
};

TEST_F(HorizontalLayoutGroupTest, PlacesChildrenByPaddingAndSpacing) {
    MakeStrip();
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        // Each step is a slot's width plus the spacing, 100 + 25 = 125.
        EXPECT_NEAR(LeftEdge(i), 40 + 50 + i * 125, 1e-3) << i;
        EXPECT_NEAR(TopEdge(i), 1060 - 10, 1e-3) << i;
    }
}

TEST_F(HorizontalLayoutGroupTest, PaddingWrittenFieldByFieldMovesChildrenNextFrame) {
    HorizontalLayoutGroup* l = MakeStrip();
    Frames(1);
    // Written straight into the fields, with no setter to announce the change; the group has to
    // notice it by the next frame.
    l->padding.left = 47;
    l->padding.right = -47;
    Frames(1);
    EXPECT_NEAR(LeftEdge(0), 40 + 47, 1e-3);
    EXPECT_NEAR(LeftEdge(4), 40 + 47 + 4 * 125, 1e-3);
}

TEST_F(HorizontalLayoutGroupTest, FollowsSiblingOrderAndSkipsInactiveChildren) {
    HorizontalLayoutGroup* l = MakeStrip();
    Frames(1);
    slots[0]->transform().SetAsLastSibling();
    slots[2]->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(strip));
    // The order is now 1, 3, 4, 0: slot 2 is inactive and leaves no gap, and slot 0 comes last.
    EXPECT_NEAR(LeftEdge(1), 90, 1e-3);
    EXPECT_NEAR(LeftEdge(3), 90 + 125, 1e-3);
    EXPECT_NEAR(LeftEdge(4), 90 + 250, 1e-3);
    EXPECT_NEAR(LeftEdge(0), 90 + 375, 1e-3);
    (void)l;
}

TEST_F(HorizontalLayoutGroupTest, ChildAlignmentPlacesTheRowInTheFreeSpace) {
    HorizontalLayoutGroup* l = MakeStrip();
    l->padding = {0, 0, 0, 0};
    l->spacing = 0;
    l->childAlignment = TextAnchor::MiddleCenter;
    Frames(1);
    // The free space is 1000 - 500 = 500, and centring puts half of it, 250, on the left.
    EXPECT_NEAR(LeftEdge(0), 40 + 250, 1e-3);  // row 500 wide in 1000
    EXPECT_NEAR(Rt(slots[0]).screenRect().center().y, 960, 1e-3);
}

}  // namespace
}  // namespace tc::test
