/*
 * Checks contacts, point queries and body movement in the 2D physics layer through the engine's
 * own frame loop. Tests place colliders with the PhysicsTest helpers, move them, advance frames or
 * seconds, then compare the HookLog events or the result of a point query. Both sides of a pair
 * are usually checked, since each gets its own callback. Some tests replace static provider hooks,
 * which outlive a single test and so have to be put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/physics/Physics2D.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/physics/PhysicsFixture.h"

namespace tc::test {
namespace {

using Events = std::vector<std::string>;

// A begin is raised once when the pair starts to touch, not on each frame of touching, and an end
// once when it parts.
TEST_F(PhysicsTest, DraggedItemTouchingTaggedColliderRaisesOneContactEachSide) {
    GameObject& item = Box("Item", {-3, 0});
    Body(item);
    GameObject& target = Box("Target", {0, 0});
    target.set_tag("TaskCollider");
    Frames(2);
    EXPECT_TRUE(Log(item).empty());

    // Both boxes are 1 wide, so they touch when their centres are less than 1 apart. At -1.2 there
    // is still a gap of 0.2, and at -0.8 they overlap by 0.2.
    for (float x : {-2.0f, -1.2f, -0.8f, -0.4f}) {  // dragged across in steps
        MoveTo(item, {x, 0});
        Frames(1);
    }
    Frames(3);  // still touching: nothing more
    EXPECT_EQ(Log(item), Events{"begin Target"});
    EXPECT_EQ(Log(target), Events{"begin Item"});

    MoveTo(item, {3, 0});
    Frames(1);
    EXPECT_EQ(Log(item), (Events{"begin Target", "end Target"}));
    EXPECT_EQ(Log(target), (Events{"begin Item", "end Item"}));
}

// The flags describe sides A and B of one pair, and contact says whether both sides are expected
// to log a begin.
struct PairCase {
    const char* name;
    bool aBody, bBody, aTrigger, bCircle;
    bool contact;
};

class ContactRuleTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ContactRuleTest, RaisesContactsOnlyBetweenSolidCollidersWithABody) {
    const PairCase& c = GetParam();
    GameObject& a = Box("A", {0, 0});
    a.GetComponent<BoxCollider2D>()->isTrigger = c.aTrigger;
    if (c.aBody) Body(a);
    Ref<GameObject> b = GameObject::Create("B");
    // The offset makes both shapes of B overlap A. A box reaches in by 0.1 along x. For the
    // circle, the nearest point of A is (0.5, 0.3), which is 0.4 from its centre and within the
    // radius of 0.5.
    b->transform().set_position({0.9f, 0.3f, 0});
    if (c.bCircle)
        b->AddComponent<CircleCollider2D>()->radius = 0.5f;
    else
        b->AddComponent<BoxCollider2D>()->size = {1, 1};
    b->AddComponent<HookLog>();
    // B's body is static while A's is kinematic, so the table also covers a static body as the
    // sole body of a pair, and a pair in which neither body is dynamic.
    if (c.bBody) Body(*b, RigidbodyType2D::Static);
    Frames(2);
    EXPECT_EQ(Log(a), c.contact ? Events{"begin B"} : Events{});
    EXPECT_EQ(Log(*b), c.contact ? Events{"begin A"} : Events{});
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Pairs, ContactRuleTest,
                         ::testing::Values(PairCase{"BodyOnOneSide", true, false, false, false, true},
                                           PairCase{"BodyOnOtherSide", false, true, false, false, true},
                                           PairCase{"BodiesOnBoth", true, true, false, false, true},
                                           PairCase{"BoxAndCircle", true, false, false, true, true},
                                           PairCase{"NoBody", false, false, false, false, false},
                                           PairCase{"Trigger", true, false, true, false, false},
                                           PairCase{"TriggerWithBodiesOnBoth", true, true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain function pointer is enough here because the lambdas below capture nothing.
struct RemovalCase {
    const char* name;
    void (*remove)(GameObject& item);
};

class ColliderRemovalTest : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

// Taking a collider out of the simulation raises no end for the contact it was in, so both logs
// stay at their single begin.
TEST_P(ColliderRemovalTest, RaisesNoFurtherContact) {
    GameObject& item = Box("Item", {0, 0});
    Body(item);
    GameObject& target = Box("Target", {0.5f, 0});
    Frames(1);
    ASSERT_EQ(Log(item), Events{"begin Target"});

    // The frame after the removal lets it take effect. The item is then moved away and back onto
    // the target, which would add an end and a second begin if its collider still took part.
    GetParam().remove(item);
    Frames(1);
    MoveTo(item, {5, 0});
    Frames(1);
    MoveTo(item, {0, 0});
    Frames(2);
    EXPECT_EQ(Log(item), Events{"begin Target"});
    EXPECT_EQ(Log(target), Events{"begin Item"});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ColliderRemovalTest,
    ::testing::Values(RemovalCase{"Destroyed", [](GameObject& g) { Destroy(g.GetComponent<BoxCollider2D>()); }},
                      RemovalCase{"Disabled", [](GameObject& g) { g.GetComponent<BoxCollider2D>()->set_enabled(false); }},
                      RemovalCase{"NotSimulated", [](GameObject& g) { g.GetComponent<Rigidbody2D>()->simulated = false; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Deactivation ends the contact without an end event, so the item logs two begins in a row.
// Handlers that count begins against ends cannot rely on them pairing up.
TEST_F(PhysicsTest, DeactivatedObjectRaisesNothingFurtherAndANewBeginWhenBack) {
    GameObject& item = Box("Item", {0, 0});
    Body(item);
    GameObject& target = Box("Target", {0.5f, 0});
    Frames(1);
    target.SetActive(false);
    Frames(2);
    EXPECT_EQ(Log(item), Events{"begin Target"});
    target.SetActive(true);
    Frames(1);
    EXPECT_EQ(Log(item), (Events{"begin Target", "begin Target"}));
}

TEST_F(PhysicsTest, CallbackThatRemovesTheOtherSideStillLetsThatSideHearNothing) {
    // The first side's handler deactivates the other object, as the drag input does
    // with a task target: the other side is inactive by its turn and gets nothing.
    struct HideOther : Component {
        void OnContactBegin(GameObject& other) override { other.SetActive(false); }
        static void Reflect(TypeBuilder<HideOther>&) {}
    };
    // The component type is local to this test, so it is registered here before AddComponent uses
    // it.
    Registry::AddComponent<HideOther>("HideOther");
    GameObject& item = Box("Item", {0, 0});
    Body(item);
    item.AddComponent<HideOther>();
    GameObject& target = Box("Target", {0.5f, 0});
    // Running three frames also shows that the callback skipped for the target is not delivered
    // later.
    Frames(3);
    EXPECT_EQ(Log(item), Events{"begin Target"});
    EXPECT_TRUE(Log(target).empty());
    EXPECT_FALSE(target.activeSelf());
}

TEST_F(PhysicsTest, ColliderAddedAtRunTimeTakesTheSpriteSizeAndJoinsAtTheNextStep) {
    // This replaces the static hook that supplies a new box collider's size. PhysicsTest::TearDown
    // puts SpriteSizeOf back for later tests.
    BoxCollider2D::defaultSizeProvider = [](GameObject& g) -> std::optional<Vector2> {
        if (g.name() == "Item") return Vector2{3, 1};
        return std::nullopt;
    };
    Ref<GameObject> item = GameObject::Create("Item");
    item->AddComponent<HookLog>();
    Body(*item);
    Box("Target", {1.8f, 0});  // reached only by a box 3 wide
    Frames(1);

    auto* box = item->AddComponent<BoxCollider2D>();
    // The size is set as soon as the component is added, but the contact waits for the next step.
    // Half widths 1.5 and 0.5 reach 2, beyond the distance of 1.8, where a box 1 wide would reach
    // just 1.
    EXPECT_EQ(box->size, (Vector2{3, 1}));
    EXPECT_TRUE(Log(*item).empty());
    Frames(1);
    EXPECT_EQ(Log(*item), Events{"begin Target"});

    Ref<GameObject> plain = GameObject::Create("Plain");
    // When the provider answers nullopt, the collider gets 1 x 1.
    EXPECT_EQ(plain->AddComponent<BoxCollider2D>()->size, (Vector2{1, 1}));
}

TEST_F(PhysicsTest, PointQueryFindsTheColliderUnderThePointAndNothingBesideIt) {
    Box("Left", {-2, 0});
    Ref<GameObject> round = GameObject::Create("Round");
    round->transform().set_position({2, 1, 0});
    round->AddComponent<CircleCollider2D>()->radius = 0.5f;
    struct Probe {
        Vector2 at;
        const char* hit;
    };
    // The probes sit just inside and just outside the edges. For the circle, (2.4, 1.4) is about
    // 0.57 from the centre, so it misses the radius of 0.5 although a 1 x 1 box there would
    // contain it.
    for (Probe p : {Probe{{-2, 0}, "Left"}, Probe{{-2.45f, 0.45f}, "Left"}, Probe{{-1.4f, 0}, nullptr},
                    Probe{{2, 1.45f}, "Round"}, Probe{{2.4f, 1.4f}, nullptr}, Probe{{0, 0}, nullptr}}) {
        Collider2D* c = Physics2D::OverlapPoint(p.at);
        EXPECT_EQ(c ? c->gameObject().name() : std::string("none"), p.hit ? p.hit : "none") << p.at.x << "," << p.at.y;
    }
}

TEST_F(PhysicsTest, TopmostIsHighestSortingOrderThenNearestThenLatest) {
    GameObject& back = Box("Back", {0, 0}, {2, 2});
    GameObject& front = Box("Front", {0, 0}, {2, 2});
    GameObject& near = Box("Near", {0, 0}, {2, 2});
    // The camera stands at z = -10, so z = -1 is nearer to it than 0. Front and Back tie on depth,
    // and the later one wins.
    near.transform().set_position({0, 0, -1});
    auto names = [] {
        std::vector<std::string> r;
        for (Collider2D* c : Physics2D::OverlapPointAll({0, 0})) r.push_back(c->gameObject().name());
        return r;
    };
    EXPECT_EQ(names(), (Events{"Near", "Front", "Back"}));

    // The hook is static and the replacement captures a local by reference, so the previous one is
    // saved here and restored before the test returns.
    auto byRegistry = Physics2D::sortingOrderProvider;
    Physics2D::sortingOrderProvider = [&](const GameObject& g) -> std::optional<int> {
        // An order of 5 outranks Near's smaller depth. The other two have no order, and keep their
        // earlier ranking between themselves.
        if (&g == &back) return 5;
        return std::nullopt;
    };
    EXPECT_EQ(names(), (Events{"Back", "Near", "Front"}));
    Physics2D::sortingOrderProvider = byRegistry;
    (void)front;
}

struct PoseCase {
    Vector3 scale;
    float angleZ;
    Vector2 inside, outside;
};

TEST_F(PhysicsTest, CollidersFollowPositionRotationAndScale) {
    GameObject& g = Box("Box", {1, 1});
    g.GetComponent<BoxCollider2D>()->offset = {0.5f, 0};
    // With scale 4 the offset of 0.5 becomes 2, so the box is centred on x = 3 and spans 1 to 5,
    // which contains 4.4. With scale -2 the offset becomes -1, so the centre is 0 and the span is
    // -1 to 1. Turned by 90 degrees, the centre is (1, 1.5).
    for (PoseCase c : {PoseCase{{1, 1, 1}, 0, {1.9f, 1}, {0.4f, 1}},
                       PoseCase{{4, 1, 1}, 0, {4.4f, 1}, {1, 1.6f}},      // offset scales too
                       PoseCase{{1, 1, 1}, 90, {1, 1.9f}, {1.9f, 1}},     // offset turns with the object
                       PoseCase{{-2, 1, 1}, 0, {-0.9f, 1}, {2.1f, 1}}}) {  // a mirrored object
        g.transform().set_localScale(c.scale);
        g.transform().set_eulerAngles({0, 0, c.angleZ});
        Frames(1);
        EXPECT_NE(Physics2D::OverlapPoint(c.inside), nullptr) << c.scale.x << " " << c.angleZ;
        EXPECT_EQ(Physics2D::OverlapPoint(g.GetComponent<BoxCollider2D>()->worldCenter()), g.GetComponent<BoxCollider2D>());
        EXPECT_EQ(Physics2D::OverlapPoint(c.outside), nullptr) << c.scale.x << " " << c.angleZ;
    }
}

// A collider is re-synced only when its transform's world stamp or its own shape
// changed: after each change in the chain, what the point queries find over a
// grid must be the box recomputed from the transforms.
TEST_F(PhysicsTest, ColliderFollowsEveryChangeOfItsTransformChain) {
    Ref<GameObject> top = GameObject::Create("Top");
    Ref<GameObject> mid = GameObject::Create("Mid");
    mid->transform().SetParent(&top->transform(), false);
    GameObject& item = Box("Item", {0, 0}, {1, 0.5f});
    item.transform().SetParent(&mid->transform(), false);
    // A second root, so that the middle object can later change parents.
    Ref<GameObject> other = GameObject::Create("Other");
    other->transform().set_position({-1, -1, 0});
    auto* box = item.GetComponent<BoxCollider2D>();
    box->offset = {0.25f, 0};
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each one starts from the state the previous one left. Their order
    // matters, since the old top has to move after the reparenting to show that it no longer has
    // an effect.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"its own position", [&] { item.transform().set_localPosition({0.5f, 0.5f, 0}); }},
        {"its parent's position", [&] { mid->transform().set_localPosition({-1, 0.5f, 0}); }},
        {"its parent's rotation", [&] { mid->transform().set_localEulerAngles({0, 0, 30}); }},
        {"the top's scale (uniform: a box under a turned parent stays a box)", [&] { top->transform().set_localScale({1.5f, 1.5f, 1}); }},
        {"the top's position", [&] { top->transform().set_position({1, -0.5f, 0}); }},
        {"its size, nothing moved", [&] { box->size = {0.4f, 1.2f}; }},
        {"its offset, nothing moved", [&] { box->offset = {-0.3f, 0.2f}; }},
        {"a new parent", [&] { mid->transform().SetParent(&other->transform(), true); }},
        {"the new parent moved", [&] { other->transform().set_position({0.5f, 1, 0}); }},
        {"the old top moved: no longer its concern", [&] { top->transform().set_position({9, 9, 0}); }},
        {"its own rotation and a world position", [&] {
             item.transform().set_eulerAngles({0, 0, -60});
             item.transform().set_position({0.2f, -0.3f, 0});
         }},
    };
    for (const Change& c : changes) {
        c.apply();
        Frames(1);
        // The box from scratch: its corners through the transform chain.
        const Transform& t = item.transform();
        Vector2 h = box->size / 2;
        Vector3 o(box->offset);
        // Three corners are enough, because the two edges leaving the lower-left one span the
        // whole box.
        Vector3 ll = t.TransformPoint(o + Vector3{-h.x, -h.y, 0}), lr = t.TransformPoint(o + Vector3{h.x, -h.y, 0});
        Vector3 ul = t.TransformPoint(o + Vector3{-h.x, h.y, 0});
        auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
        int inside = 0;
        // The grid has a spacing of 0.1 over -3 to 3 on both axes, so the changes above have to
        // keep at least part of the box within that square.
        for (float x = -3; x <= 3; x += 0.1f)
            for (float y = -3; y <= 3; y += 0.1f) {
                // In the box's own axes, 0..1 along each edge (a small margin left undecided).
                Vector3 p{x, y, 0}, e1 = lr - ll, e2 = ul - ll, d = p - ll;
                // Projecting onto an edge and dividing by its squared length gives the fraction
                // along it: the middle of the lower edge has u = 0.5 and v = 0. This needs
                // perpendicular edges, which is why scaling above a turned parent is uniform.
                float u = dot(d, e1) / dot(e1, e1), v = dot(d, e2) / dot(e2, e2);
                // The smallest of the four values is positive just when the point lies within both
                // pairs of edges. Points within 0.02 of an edge are skipped, because rounding
                // could put them on either side.
                if (std::min({u, v, 1 - u, 1 - v}) > 0.02f) {
                    ++inside;
                    EXPECT_EQ(Physics2D::OverlapPoint({x, y}), box) << "after " << c.what << " at " << x << ", " << y;
                } else if (std::min({u, v, 1 - u, 1 - v}) < -0.02f) {
                    EXPECT_EQ(Physics2D::OverlapPoint({x, y}), nullptr) << "after " << c.what << " at " << x << ", " << y;
                }
            }
        // Guards against an empty check: a box that left the grid or fell between its points would
        // otherwise pass without one positive query.
        EXPECT_GT(inside, 0) << "after " << c.what;
    }
}

TEST_F(PhysicsTest, DynamicBodyFallsByItsGravityScaleAndKinematicStays) {
    GameObject& falling = Box("Falling", {0, 0});
    Body(falling, RigidbodyType2D::Dynamic).gravityScale = 1;
    GameObject& floating = Box("Floating", {3, 0});
    // The gravity scale is left at its default here, and the expected y of 0 shows that a dynamic
    // body does not fall unless it is given one.
    Body(floating, RigidbodyType2D::Dynamic);
    GameObject& kinematic = Box("Kinematic", {-3, 0});
    Body(kinematic, RigidbodyType2D::Kinematic).gravityScale = 1;
    // After one second, half of 9.81 is about 4.9, and the tolerance of 0.2 absorbs the error of
    // stepping in frames.
    Seconds(1);
    // Half of g t^2, give or take the integrator.
    EXPECT_NEAR(falling.transform().position().y, -4.9f, 0.2f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 0);
    EXPECT_FLOAT_EQ(kinematic.transform().position().y, 0);
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheAncestorsBodyAndMoveWithIt) {
    GameObject& item = Box("Item", {-3, 0});
    Body(item, RigidbodyType2D::Dynamic).gravityScale = 1;
    Ref<GameObject> tip = GameObject::Create("Tip");
    tip->transform().SetParent(&item.transform(), false);
    tip->transform().set_localPosition({1, 0, 0});  // overlaps its parent's box
    tip->transform().set_localEulerAngles({0, 0, 45});
    tip->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    tip->AddComponent<HookLog>();
    // The tip's centre is at x = -2 and its half diagonal is about 0.354, so turned it reaches
    // -1.646, past the target's left edge at -1.7. Unturned it would stop at -1.75, and the item's
    // own box stops at -2.5.
    GameObject& target = Box("Target", {-1.55f, 0}, {0.3f, 0.3f});  // reached by the turned tip only
    Frames(1);
    EXPECT_TRUE(Log(item).empty());  // no contact within one body
    EXPECT_EQ(Log(*tip), Events{"begin Target"});
    EXPECT_EQ(Log(target), Events{"begin Tip"});
    EXPECT_EQ(tip->GetComponent<BoxCollider2D>()->attachedRigidbody(), item.GetComponent<Rigidbody2D>());

    Seconds(0.5);  // the body falls and takes its child along
    // Half a second of free fall is about 1.2 units, so -1 leaves some slack.
    EXPECT_LT(tip->transform().position().y, -1);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(tip->transform().position())), tip->GetComponent<BoxCollider2D>());
}

// Collects failures instead of stopping at the first, so one check can gather the messages of both
// colliders.
class RecordingCheck : public Component::DataCheck {
public:
    void Fail(const std::string& field, const std::string& what) override { failures.push_back(field + ": " + what); }
    std::vector<std::string> failures;
};

TEST_F(PhysicsTest, NegativeSizesAreRejectedByValidateDataNamingTheField) {
    // The colliders stand alone, without a GameObject, because validation here depends just on
    // their own fields.
    BoxCollider2D box;
    CircleCollider2D circle;
    struct Case {
        Vector2 size;
        float radius;
        Events failures;
    };
    // Zero is accepted for size and radius. One negative axis is enough to reject a size, and it
    // is reported once for the whole field.
    for (const Case& c : {Case{{1, 2}, 0.5f, {}}, Case{{0, 0}, 0, {}}, Case{{-1, 2}, 1, {"size: must not be negative"}},
                          Case{{1, -0.1f}, -2, {"size: must not be negative", "radius: must not be negative"}}}) {
        box.size = c.size;
        circle.radius = c.radius;
        RecordingCheck check;
        box.ValidateData(check);
        circle.ValidateData(check);
        EXPECT_EQ(check.failures, c.failures);
    }
}

TEST_F(PhysicsTest, SceneLoadsReleaseTheirBodies) {
    for (int i = 0; i < 100; ++i) {
        engine->NewEmptyScene("Level");
        // The boxes are 1 wide and stand 2 apart, so they do not touch.
        for (int k = 0; k < 4; ++k) Body(Box("Thing", {float(k) * 2, 0}));
        Frames(1);
    }
    PhysicsWorld* w = PhysicsWorld::Current();
    ASSERT_NE(w, nullptr);
    // Bodies left behind by earlier loads would add up to as many as 400 here, instead of the last
    // scene's 4.
    EXPECT_EQ(w->bodyCount(), 4u);
    EXPECT_EQ(w->fixtureCount(), 4u);
    engine->NewEmptyScene("Empty");
    // The count is read straight after the load, with no frame in between, so the release cannot
    // wait for the next step.
    EXPECT_EQ(w->bodyCount(), 0u);
}

}  // namespace
}  // namespace tc::test
