#include "platform/ui/RectTransform.h"

#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, RectFromAnchorsPivotAndSize) {
    GameObject* parent = MakeRect(nullptr, "Parent", {0, 0}, {400, 200});
    GameObject* child = MakeRect(parent, "Child", {0, 0}, {0, 0});
    RectTransform& rt = Rt(child);
    struct Case {
        Vector2 amin, amax, pivot, size, pos;
        Rect local;   // rect()
        Vector2 at;   // localPosition
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 0}, {-50, -25, 100, 50}, {10, 0}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}, {0, 0}},
        {{0, 1}, {0, 1}, {0, 1}, {100, 40}, {5, -5}, {0, -40, 100, 40}, {-195, 95}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {-200, 0, 400, 30}, {0, -100}},
    };
    for (const Case& c : cases) {
        rt.set_anchorMin(c.amin);
        rt.set_anchorMax(c.amax);
        rt.set_pivot(c.pivot);
        rt.set_sizeDelta(c.size);
        rt.set_anchoredPosition(c.pos);
        Rect r = rt.rect();
        EXPECT_FLOAT_EQ(r.x, c.local.x);
        EXPECT_FLOAT_EQ(r.y, c.local.y);
        EXPECT_FLOAT_EQ(r.width, c.local.width);
        EXPECT_FLOAT_EQ(r.height, c.local.height);
        EXPECT_EQ(Vector2(rt.localPosition()), c.at);
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersFromTheAnchors) {
    GameObject* parent = MakeRect(nullptr, "Parent", {0, 0}, {400, 200});
    RectTransform& rt = Rt(MakeRect(parent, "Child", {0, 0}, {0, 0}));
    rt.set_anchorMin({0, 0});
    rt.set_anchorMax({1, 1});
    rt.set_offsetMin({10, 20});
    rt.set_offsetMax({-30, -40});
    Rect r = rt.rect();
    EXPECT_FLOAT_EQ(r.width, 360);
    EXPECT_FLOAT_EQ(r.height, 140);
    EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -40}));
}

TEST_F(RectTransformTest, MovedByLocalPositionAndKeptAnchoredWhenTheParentResizes) {
    GameObject* parent = MakeRect(nullptr, "Parent", {0, 0}, {400, 200});
    RectTransform& rt = Rt(MakeRect(parent, "Child", {0, 0}, {50, 50}));
    rt.set_anchorMin({1, 1});
    rt.set_anchorMax({1, 1});
    rt.set_anchoredPosition({-25, -25});
    rt.set_localPosition(rt.localPosition() + Vector3{-350, 0, 0});  // code or a tween moves it
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{-375, -25}));
    Rt(parent).set_sizeDelta({800, 200});
    Rt(parent).SyncTree();
    EXPECT_EQ(Vector2(rt.localPosition()), (Vector2{400 - 375, 75})) << "pinned to the parent's top-right corner";
}

TEST_F(RectTransformTest, ReparentingKeepsTheLocalOrTheWorldPosition) {
    GameObject* left = MakeRect(nullptr, "Left", {0, 0}, {400, 200});
    GameObject* right = MakeRect(nullptr, "Right", {1000, 0}, {400, 200});
    RectTransform& rt = Rt(MakeRect(left, "Apply", {0, 0}, {50, 50}));
    rt.set_anchorMin({0, 0});
    rt.set_anchorMax({0, 0});
    rt.set_anchoredPosition({30, 30});  // local (-170, -70)
    rt.SetParent(&Rt(right), true);
    rt.SyncTree();
    EXPECT_EQ(Vector2(rt.position()), (Vector2{-170, -70})) << "world position kept";
    rt.SetParent(&Rt(left), false);
    rt.set_localPosition({0, -192, 0});
    rt.SyncTree();
    EXPECT_EQ(Vector2(rt.localPosition()), (Vector2{0, -192}));
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{200, -92}));
}

TEST_F(RectTransformTest, ScaleAndRotationReachTheScreenRect) {
    GameObject* canvas = MakeCanvas("Hud");
    RectTransform& rt = Rt(MakeRect(canvas, "Icon", {0, 0}, {200, 100}));
    rt.set_localScale({2, 2, 1});
    Frames(1);
    Rect r = rt.screenRect();
    EXPECT_NEAR(r.width, 400, 1e-3);
    EXPECT_NEAR(r.height, 200, 1e-3);
    rt.set_localEulerAngles({0, 0, 90});
    r = rt.screenRect();
    EXPECT_NEAR(r.width, 200, 1e-2);
    EXPECT_NEAR(r.height, 400, 1e-2);
    EXPECT_TRUE(rt.ContainsScreenPoint(kCentre + Vector2{0, 190}));
    EXPECT_FALSE(rt.ContainsScreenPoint(kCentre + Vector2{190, 0}));
}

}  // namespace
}  // namespace tc::test
