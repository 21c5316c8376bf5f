/*
 * Pins down how tweens behave over time: which clock they follow, when they read their start
 * value, how loops, delays and kills end them, and what happens when a target or the whole engine
 * goes away. The tests create tweens through Tweening or Tween::To, advance the engine by frames
 * or seconds, and then compare the target's values, the callback counts and the number of active
 * tweens. Creating a tween does not move its target; values change in the engine's tween phase, or
 * at once through calls such as Kill(true) and Restart.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweening.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

namespace tc {
namespace {

// One frame at 60 per second, added or taken away where a check must fall just after or just
// before a tween's end.
constexpr double kDt = 1.0 / 60;

class TweenTest : public test::EngineTest {
protected:
    Transform& NewObject(const char* name = "obj") {
        objects_.push_back(GameObject::Create(name));
        return objects_.back()->transform();
    }
    // Newest last, so a test can reach the object behind the Transform it has just received
    // through back().
    std::vector<Ref<GameObject>> objects_;
};

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    Transform& scaled = NewObject("scaled");
    Transform& real = NewObject("real");
    Tweening::LocalMove(scaled, {10, 0, 0}, 1.0f);
    Tweening::LocalMove(real, {10, 0, 0}, 1.0f).SetUpdate(true);
    engine->set_timeScale(0);
    Seconds(1.0);
    EXPECT_EQ(scaled.localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(real.localPosition(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, ZeroDurationLandsAtTheNextUpdate) {
    Transform& t = NewObject();
    int completions = 0;
    Tween tw = Tweening::LocalMove(t, {3, 4, 0}, 0).OnComplete([&] { ++completions; });
    // Even a zero-length tween waits for the engine's update. This leaves time to chain calls such
    // as OnComplete, which are made after the tween has been created.
    EXPECT_EQ(t.localPosition(), Vector3(0, 0, 0));  // nothing before the tween phase
    Frames(1);
    EXPECT_EQ(t.localPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw.IsActive());
    Frames(3);
    EXPECT_EQ(completions, 1);
}

struct LoopCase {
    int loops;
    LoopType type;
    // Yoyo turns back on every second play, so two plays end at 0 and three at 1. Incremental adds
    // each play to the one before: 1 + 0.5 = 1.5 midway and 3 at the end.
    float midway;  // value 1.5 plays in (linear, 0 -> 1 per play)
    float end;
};

TEST_F(TweenTest, LoopsEndWhereTheyShould) {
    const LoopCase cases[] = {
        {2, LoopType::Restart, 0.5f, 1},
        {2, LoopType::Yoyo, 0.5f, 0},
        {3, LoopType::Yoyo, 0.5f, 1},
        {3, LoopType::Incremental, 1.5f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " plays, type " << static_cast<int>(c.type));
        // Outside the range of these tweens, so a setter that is never called cannot pass for a
        // value of 0.
        float v = -1;
        int completions = 0;
        Tween tw = Tweening::Counter(0, 1, 0.5f, [&](float x) { v = x; })
                       .SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type)
                       .OnComplete([&] { ++completions; });
        Seconds(0.75);
        EXPECT_NEAR(v, c.midway, 1e-3f);
        // Stops one frame before the end. Two plays last 1 s, so 1 - 0.75 - 1/60 s are stepped
        // here and no completion may have come yet; the two frames that follow cross the end.
        Seconds(0.5 * c.loops - 0.75 - kDt);
        EXPECT_EQ(completions, 0);
        Frames(2);
        EXPECT_EQ(v, c.end);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    int completions = 0;
    float v = 0;
    Tween tw = Tweening::Counter(0, 1, 0.1f, [&](float x) { v = x; }).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    Seconds(5);
    EXPECT_TRUE(tw.IsPlaying());
    EXPECT_EQ(completions, 0);
    // 5 s of 0.1 s plays make 50; one less is accepted, since summed frame times may fall just
    // short of the last boundary.
    EXPECT_GE(tw.completedLoops(), 49);
}

TEST_F(TweenTest, RotateTakesTheShortestPath) {
    Transform& t = NewObject();
    t.set_localEulerAngles({0, 0, 350});
    Tweening::LocalRotate(t, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    // Smallest distance from 180 degrees seen on the way. The short path from 350 to 10 passes
    // through 0 and stays about 170 away; the long way round would bring this close to 0.
    float nearestToHalfTurn = 360;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        float z = t.localEulerAngles().z;
        nearestToHalfTurn = std::min(nearestToHalfTurn, std::fabs(z - 180));
        EXPECT_TRUE(z >= 349.9f || z <= 10.1f) << "frame " << i << " z " << z;
    }
    EXPECT_GT(nearestToHalfTurn, 160);
    EXPECT_NEAR(t.localEulerAngles().z, 10, 1e-3f);
}

TEST_F(TweenTest, ATweenMadeBehindAZeroLengthOneStartsFromItsEnd) {
    // Snap to a start rotation, then swing from there: both made in the same frame.
    Transform& t = NewObject();
    Tweening::LocalRotate(t, {0, 0, 40}, 0);
    Tweening::LocalRotate(t, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Half of the swing from 40 to 0 gives 20. Had the second tween read its start when it was
    // made, it would have started from 0 and not moved at all.
    Seconds(0.5);
    EXPECT_NEAR(t.localEulerAngles().z, 20, 0.5f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutTouchingIt) {
    Transform& t = NewObject();
    auto keep = objects_.back().lock();  // the memory outlives destruction, so it can be read
    int updates = 0, completions = 0;
    Tween tw = Tweening::LocalMove(t, {10, 0, 0}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Frames(5);
    Destroy(objects_.back());
    Frames(1);  // the destruction takes effect at the end of this frame
    Vector3 at = keep->transform().localPosition();
    // Sampled after the frame that carried out the destruction, because the tween may still update
    // during that frame.
    int updatesAtDestroy = updates;
    Seconds(1);
    EXPECT_EQ(keep->transform().localPosition(), at);
    EXPECT_EQ(updates, updatesAtDestroy);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedComponentTargetEndsItsTween) {
    Transform& t = NewObject();
    auto* extra = t.gameObject().AddComponent<Component>();
    float v = 0;
    int completions = 0;
    // Built by hand from a getter that returns 0 and a setter that writes v. Neither refers to the
    // component, so the Ref passed first is the only thing that ties the tween's life to it. The
    // owning object stays alive.
    Tween::To(Ref<Object>(extra), [] { return 0.0f; }, [&](float x) { v = x; }, 1.0f, 0.5f).OnComplete([&] {
        ++completions;
    });
    Frames(2);
    Destroy(extra);
    Frames(1);
    float at = v;
    Seconds(1);
    EXPECT_EQ(v, at);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayCountsInTheTweensOwnTimeAndReadsTheStartAfterIt) {
    Transform& t = NewObject();
    Tweening::LocalMove(t, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Seconds(0.4);
    EXPECT_EQ(t.localPosition(), Vector3(0, 0, 0));
    t.set_localPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Seconds(0.1 + 0.5);
    // Halfway from 4 to 10 is 4 + 6 * 0.5 = 7. A start value read before the delay would have
    // given 5.
    EXPECT_NEAR(t.localPosition().x, 7, 0.05f);
    Seconds(0.5);
    EXPECT_EQ(t.localPosition(), Vector3(10, 0, 0));

    // A real-time delay runs while the game is paused.
    Transform& r = NewObject("real");
    engine->set_timeScale(0);
    Tweening::LocalMove(r, {1, 0, 0}, 0.5f).SetDelay(0.5f).SetUpdate(true);
    Seconds(1.0 + kDt);
    EXPECT_EQ(r.localPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, KillEndsTheTweenWhereItIsOrAtItsEnd) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    int completions = 0;
    Tween ta = Tweening::LocalMove(a, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tween tb = Tweening::LocalMove(b, {10, 0, 0}, 1.0f).SetDelay(2).OnComplete([&] { ++completions; });
    Frames(10);
    Vector3 at = a.localPosition();
    ta.Kill();
    tb.Kill(true);  // lands even before it started
    Frames(10);
    EXPECT_EQ(a.localPosition(), at);
    EXPECT_EQ(b.localPosition(), Vector3(10, 0, 0));
    // Only Kill(true) counts as a completion: it puts b on its end value and calls OnComplete,
    // while a plain Kill leaves a where it was without calling it.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ta.IsActive());
    ta.SetDelay(1).Restart();  // a stale handle does nothing
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetMatchesTheTransformOrItsObject) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    Tweening::LocalMove(a, {1, 0, 0}, 1.0f);
    Tweening::Scale(a, 2.0f, 1.0f);
    Tweening::LocalMove(b, {1, 0, 0}, 1.0f);
    Tweening::Scale(b, 2.0f, 1.0f);
    Frames(1);
    // Kill returns how many tweens it ended, here the move and the scale of a. Those of b must
    // survive, and are then found through the GameObject although they were made on its Transform.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(Tweens::IsTweening(&b.gameObject()));
    EXPECT_EQ(Tweens::Kill(&b.gameObject(), true), 2);
    EXPECT_EQ(b.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndTheFrameGoesOn) {
    Transform& t = NewObject();
    int later = 0;
    Tweening::LocalMove(t, {1, 0, 0}, 0).OnComplete([] { throw std::runtime_error("boom"); });
    // Also of zero length, so it completes in the same frame as the throwing one and shows that
    // the exception did not stop the remaining tweens.
    Tweening::Counter(0, 1, 0, [](float) {}).OnComplete([&] { ++later; });
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "OnComplete: boom"));
    EXPECT_EQ(later, 1);
}

TEST_F(TweenTest, KeptTweenRestartsAndRewindsFromItsFirstStart) {
    Transform& t = NewObject();
    t.set_localScale({0, 0, 0});
    int completions = 0;
    // Without SetAutoKill(false) the tween would be gone once complete, and the handle could not
    // restart it.
    Tween tw = Tweening::Scale(t, 1.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Seconds(1);
    EXPECT_TRUE(tw.IsComplete());
    tw.Restart();
    EXPECT_EQ(t.localScale(), Vector3(0, 0, 0));
    Seconds(0.25);
    EXPECT_GT(t.localScale().x, 0.1f);
    EXPECT_LT(t.localScale().x, 1.0f);
    tw.Rewind();
    // Rewind also pauses, so a full second passes without movement until Play is called.
    Seconds(1);
    EXPECT_EQ(t.localScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    Seconds(1);
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
    // The first run and the one after Play completed; the restarted run was rewound after 0.25 s
    // of its 0.5 s.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RelativeAndSnapping) {
    Transform& t = NewObject();
    t.set_localPosition({1, 1, 0});
    Tweening::LocalMove(t, {2.4f, 0, 0}, 1.0f).SetRelative().SetSnapping(true).SetEase(Ease::Linear);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_EQ(t.localPosition().x, std::round(t.localPosition().x));
    }
    // The relative end is 1 + 2.4 = 3.4, which snapping rounds to 3. y keeps its start of 1,
    // because its offset is 0.
    EXPECT_EQ(t.localPosition(), Vector3(3, 1, 0));
}

TEST_F(TweenTest, ANewEngineStartsWithoutTweens) {
    Transform& t = NewObject();
    Tween old = Tweening::LocalMove(t, {1, 0, 0}, 10.0f);
    Frames(1);
    objects_.clear();
    // The old engine is destroyed first: assigning the new one directly would construct it while
    // the old one still existed.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Transform& fresh = NewObject("fresh");
    Tweening::LocalMove(fresh, {1, 0, 0}, 0);
    Frames(1);
    EXPECT_EQ(fresh.localPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, WorldMoveAndRotateUnderAParent) {
    Transform& parent = NewObject("parent");
    Transform& child = NewObject("child");
    child.SetParent(&parent, false);
    parent.set_localPosition({5, 0, 0});
    parent.set_localEulerAngles({0, 0, 90});
    // The parent sits at x = 5, turned by 90 degrees, so the world point (5, 3) is (3, 0) in its
    // space, and a world angle of 180 is a local 90.
    Tweening::Move(child, {5, 3, 0}, 0);
    Tweening::Rotate(child, {0, 0, 180}, 0);
    Frames(1);
    EXPECT_NEAR(child.position().x, 5, 1e-4f);
    EXPECT_NEAR(child.position().y, 3, 1e-4f);
    EXPECT_NEAR(child.eulerAngles().z, 180, 1e-3f);
    EXPECT_NEAR(child.localEulerAngles().z, 90, 1e-3f);
}

}  // namespace
}  // namespace tc
