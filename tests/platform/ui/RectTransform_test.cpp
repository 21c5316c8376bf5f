/*
 * Checks rectangle layout by hand-worked numbers and then by comparing two ways of computing it.
 * Anchors, pivot, size delta and anchored position go in; the local rect, local position, offsets
 * and screen rect come out. Writing the local position works backwards and updates the anchored
 * position, which is what survives a parent's resize. The last test runs a chain of changes over
 * one tree and compares the incremental layout with a full one after each.
 */
#include "platform/ui/RectTransform.h"

#include <array>
#include <functional>
#include <vector>

#include "platform/ui/UiSystem.h"

#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, RectFromAnchorsPivotAndSize) {
    GameObject* parent = MakeRect(nullptr, "Parent", {0, 0}, {400, 200});
    GameObject* child = MakeRect(parent, "Child", {0, 0}, {0, 0});
    RectTransform& rt = Rt(child);
    // The size is the anchor span plus the size delta, and the rect starts at minus pivot times
    // size. In the second case the span is the whole 400 x 200 parent, so -20 gives 380 x 180
    // starting at (-190, -90). In the third the anchor is the parent's top-left corner, (-200,
    // 100) from its centre, and adding (5, -5) gives (-195, 95).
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
    // The same child is reused, so each pass sets all five inputs and nothing is left over from
    // the case before.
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
    // The offsets run from the lower-left and upper-right anchors: the width is 400 - 10 - 30 =
    // 360 and the height 200 - 20 - 40 = 140.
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
    // The anchor corner is (200, 100) from the parent's centre, so the local position is (175,
    // 75).
    rt.set_anchoredPosition({-25, -25});
    // The local x becomes -175, which is -375 from the corner at 200. The move has to reach the
    // anchored position, or the resize below would put the child back at its old distance from the
    // corner.
    rt.set_localPosition(rt.localPosition() + Vector3{-350, 0, 0});  // code or a tween moves it
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{-375, -25}));
    Rt(parent).set_sizeDelta({800, 200});
    // Applies the new parent size to the child without running a frame. The corner is now at x
    // 400, so the child lands at 25.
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
    // Right stands at x 1000, so keeping the world place means a local x of -1170 under it.
    rt.SetParent(&Rt(right), true);
    rt.SyncTree();
    EXPECT_EQ(Vector2(rt.position()), (Vector2{-170, -70})) << "world position kept";
    rt.SetParent(&Rt(left), false);
    // Measured from Left's lower-left corner at (-200, -100), this is an anchored position of
    // (200, -92). The sync that follows must not pull the child back to its earlier anchored
    // place.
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
    // Read with no frame in between, so a turn has to show in the screen rect at once. The 400 x
    // 200 box on its side measures 200 x 400.
    r = rt.screenRect();
    EXPECT_NEAR(r.width, 200, 1e-2);
    EXPECT_NEAR(r.height, 400, 1e-2);
    // After the turn the box reaches 200 up and down from the centre but only 100 to each side, so
    // 190 is inside one way and outside the other.
    EXPECT_TRUE(rt.ContainsScreenPoint(kCentre + Vector2{0, 190}));
    EXPECT_FALSE(rt.ContainsScreenPoint(kCentre + Vector2{190, 0}));
}

// Only marked rectangles are synced each frame and world corners are kept between
// changes; after any chain of changes the result must be the one of recomputing
// every rectangle and its corners from scratch.
TEST_F(RectTransformTest, MarkedLayoutEqualsAFullRecompute) {
    // The tree mixes the ways a rectangle can depend on its parent: Panel stretches both ways, Row
    // stretches across Panel's top edge, Item hangs on Row's left edge and Icon on Panel's
    // lower-right corner.
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect(canvas, "Panel", {0, 0}, {-40, -40});
    Rt(panel).set_anchorMin({0, 0});
    Rt(panel).set_anchorMax({1, 1});
    GameObject* row = MakeRect(panel, "Row", {0, -60}, {0, 120});
    Rt(row).set_anchorMin({0, 1});
    Rt(row).set_anchorMax({1, 1});
    Rt(row).set_pivot({0.5f, 1});
    GameObject* item = MakeRect(row, "Item", {30, 0}, {80, 80});
    Rt(item).set_anchorMin({0, 0.5f});
    Rt(item).set_anchorMax({0, 0.5f});
    GameObject* icon = MakeRect(panel, "Icon", {-20, 20}, {64, 64});
    Rt(icon).set_anchorMin({1, 0});
    Rt(icon).set_anchorMax({1, 0});
    GameObject* side = MakeRect(canvas, "Side", {300, 0}, {200, 400});
    // Lays out the whole tree first, so that the first change below starts from settled
    // rectangles.
    Frames(1);

    struct State {
        Rect rect;
        Vector3 local;
        Vector2 anchored;
        std::array<Vector3, 4> corners;
    };
    // Walks the tree from the canvas with a stack. With kept set, the corners come from
    // GetWorldCorners, which may hold them from earlier; otherwise they are worked out anew from
    // the rect. The hierarchy does not change between the two snapshots of a step, so equal
    // indices mean the same rectangle.
    auto snapshot = [&](bool kept) {
        std::vector<State> v;
        std::vector<GameObject*> stack{canvas};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            auto& rt = Rt(g);
            v.push_back({rt.rect(), rt.localPosition(), rt.anchoredPosition(),
                         kept ? rt.GetWorldCorners() : rt.WorldCornersOf(rt.rect())});
            for (auto& ch : g->children()) stack.push_back(ch.get());
        }
        return v;
    };
    // Stays null until the step that adds it. The steps capture it by reference, so later ones see
    // the new object.
    GameObject* late = nullptr;
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The steps build on each other and run in this order: each starts from the state the last one
    // left, and the inactive-parent step needs the rectangle added just before it.
    const std::vector<Change> changes = {
        {"the canvas size", [&] { Screen::Set(720, 1280); }},
        {"a parent's size", [&] { Rt(panel).set_sizeDelta({-100, -10}); }},
        {"a parent's anchors", [&] { Rt(row).set_anchorMin({0.2f, 0.8f}); }},
        {"a child's pivot", [&] { Rt(item).set_pivot({0, 0}); }},
        {"a grandparent's anchored position", [&] { Rt(panel).set_anchoredPosition({15, -25}); }},
        {"a position set from outside", [&] { Rt(item).set_localPosition({5, 7, 0}); }},
        {"a move from outside, then the parent resized",
         [&] {
             // Both changes fall in one frame, so the move must already count in the anchored
             // position when the parent's new size is applied.
             Rt(icon).set_position(Rt(icon).position() + Vector3{12, 0, 0});
             Rt(panel).set_sizeDelta({-60, -60});
         }},
        {"a new parent keeping the world place", [&] { icon->transform().SetParent(&side->transform(), true); }},
        {"a new parent keeping the local place", [&] { icon->transform().SetParent(&row->transform(), false); }},
        {"the offsets", [&] { Rt(row).set_offsetMin({10, -200}); }},
        {"a size along one axis", [&] { Rt(side).SetSizeWithCurrentAnchors(1, 900); }},
        {"a rectangle added under a clean one", [&] { late = MakeRect(item, "Late", {1, 2}, {10, 10}); }},
        {"a change under an inactive parent",
         [&] {
             // Late sits under Item, which sits under Row, so both size changes happen inside a
             // branch that is switched off.
             row->SetActive(false);
             Rt(late).set_sizeDelta({33, 44});
             Rt(row).set_sizeDelta({0, 300});
         }},
        {"reactivation", [&] { row->SetActive(true); }},
        {"a grandparent turned", [&] { Rt(panel).set_localEulerAngles({0, 0, 30}); }},
        {"a parent scaled", [&] { Rt(row).set_localScale({0.5f, 2, 1}); }},
        {"a parent moved from outside", [&] { Rt(row).set_localPosition(Rt(row).localPosition() + Vector3{3, 4, 0}); }},
        {"a turned grandparent gets a new parent", [&] { panel->transform().SetParent(&side->transform(), false); }},
        {"the canvas size back", [&] { Screen::Set(1080, 1920); }},
    };
    for (const Change& c : changes) {
        c.apply();
        Frames(1);
        // Taken before the full recompute, which would overwrite any stale value this is meant to
        // catch.
        std::vector<State> marked = snapshot(true);
        // Marking the root makes the next layout pass start from the canvas and supply the
        // reference values.
        Rt(canvas).MarkLayoutDirty();
        UiSystem::UpdateLayout();
        std::vector<State> full = snapshot(false);
        ASSERT_EQ(marked.size(), full.size());
        for (size_t i = 0; i < full.size(); ++i) {
            const State &m = marked[i], &f = full[i];
            for (auto [a, b] : {std::pair{m.rect.x, f.rect.x}, {m.rect.y, f.rect.y}, {m.rect.width, f.rect.width},
                                {m.rect.height, f.rect.height}, {m.local.x, f.local.x}, {m.local.y, f.local.y},
                                {m.anchored.x, f.anchored.x}, {m.anchored.y, f.anchored.y}})
                EXPECT_NEAR(a, b, 1e-3f) << "after " << c.what << ", rectangle " << i;
            for (size_t k = 0; k < 4; ++k)
                for (auto [a, b] : {std::pair{m.corners[k].x, f.corners[k].x}, {m.corners[k].y, f.corners[k].y},
                                    {m.corners[k].z, f.corners[k].z}})
                    EXPECT_NEAR(a, b, 1e-3f) << "after " << c.what << ", rectangle " << i << ", corner " << k;
        }
    }
}

}  // namespace
}  // namespace tc::test
