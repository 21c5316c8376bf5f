/*
 * Drives the TweenAnimation component through the ways a scene can use it: activation, methods
 * called by name, settings changed from code, and loading from JSON. Most tests share a star whose
 * scale goes from 0 to 1 in half a second, and watch that scale together with a completion
 * counter. The settings must be written before the tween is made, which happens on activation or
 * at DORestart.
 */
#include "platform/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/tween/TweenTypes.h"
#include "support/EngineTest.h"

namespace tc {
namespace {

class TweenAnimationTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTweenTypes();
    }
    // A star that pops from nothing to full size, attached (and so activated) at once.
    TweenAnimation& Star(bool autoPlay) {
        auto go = GameObject::CreateDetached("star");
        go->transform().set_localScale({0, 0, 0});
        auto anim = std::make_shared<TweenAnimation>();
        anim->animationType = TweenAnimationType::Scale;
        anim->endValue = {1, 1, 1};
        anim->duration = 0.5f;
        anim->autoPlay = autoPlay;
        anim->onComplete.AddListener([this] { ++completions; });
        // The settings above come before Attach, because attaching activates the object and, with
        // autoPlay on, starts the tween from them.
        go->AddComponentDetached(anim);
        star = GameObject::Attach(go, engine->activeScene());
        return *anim;
    }
    Vector3 scale() const { return star->transform().localScale(); }

    Ref<GameObject> star;
    int completions = 0;
};

TEST_F(TweenAnimationTest, AutoPlayRunsOnActivationAndAgainOnEachActivation) {
    Star(true);
    Seconds(0.6);
    EXPECT_EQ(scale(), Vector3(1, 1, 1));
    EXPECT_EQ(completions, 1);
    star->SetActive(false);
    star->SetActive(true);  // restarts from the start value it read first
    // No frame has run since the reactivation, so the scale of 0 shows that the restart writes the
    // start value at once.
    EXPECT_EQ(scale(), Vector3(0, 0, 0));
    Seconds(0.6);
    EXPECT_EQ(scale(), Vector3(1, 1, 1));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenAnimationTest, MethodsByNameDriveIt) {
    Star(false);
    Seconds(0.6);
    EXPECT_EQ(scale(), Vector3(0, 0, 0));  // waits for code

    // A failed ASSERT_TRUE inside the lambda leaves only the lambda; the test itself goes on to
    // the next step.
    auto call = [&](const char* m) { ASSERT_TRUE(DesignerEvent::CallOn(*star, "", m, Arg{})) << m; };
    call("DORestart");
    Seconds(0.2);
    call("DOPause");
    Vector3 paused = scale();
    EXPECT_GT(paused.x, 0);
    Seconds(0.5);
    EXPECT_EQ(scale(), paused);
    call("DOPlay");
    Seconds(0.5);
    EXPECT_EQ(scale(), Vector3(1, 1, 1));
    call("DORewind");
    Seconds(0.5);
    EXPECT_EQ(scale(), Vector3(0, 0, 0));
    call("DORestart");
    Seconds(0.2);
    call("DOKill");
    Vector3 killed = scale();
    Seconds(0.5);
    EXPECT_EQ(scale(), killed);
    // Only the run resumed by DOPlay reached its end. The later one was killed after 0.2 s of its
    // 0.5 s, and neither DORewind nor DOKill counts as a completion.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, DelayEaseLoopsAndRealTimeApply) {
    TweenAnimation& a = Star(false);
    a.delay = 0.5f;
    a.ease = Ease::Linear;
    a.loops = 2;
    a.loopType = LoopType::Yoyo;
    a.realTime = true;
    engine->set_timeScale(0);
    a.DORestart();
    // After the 0.5 s delay, 0.25 s of a 0.5 s linear play have passed, which gives a scale of
    // 0.5. The two plays last 1 s together, so 0.75 s remain, plus one frame of margin.
    Seconds(0.5 + 0.25);
    EXPECT_NEAR(scale().x, 0.5f, 0.02f);
    Seconds(0.75 + 1.0 / 60);
    EXPECT_EQ(scale(), Vector3(0, 0, 0));  // back where it began
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, DestroyingTheComponentStopsItsTween) {
    TweenAnimation& a = Star(true);
    Seconds(0.1);
    Destroy(&a);
    // Destruction takes effect at the end of a frame, so the scale is sampled after this frame,
    // when the tween can no longer change it.
    Frames(1);
    Vector3 at = scale();
    Seconds(1);
    EXPECT_EQ(scale(), at);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenAnimationTest, LoadsFromDataWithNamesAndChecksIt) {
    // The pop-up calls its own DOKill when done: an event by method name.
    const char* json = R"({"name": "Popup", "id": "popup", "components": [{"type": "TweenAnimation",
        "animationType": "LocalMove", "endValue": [0, 2, 0], "duration": 0.5, "ease": "Linear",
        "loops": 2, "loopType": "Yoyo", "realTime": true,
        "onComplete": [{"target": "#popup", "method": "DORewind"}]}]})";
    // The completion event finds its object through "#popup", which matches the id given in the
    // JSON.
    auto root = SceneLoader::BuildObject(SceneLoader::Parse(json, "UI/Popup.json"), "UI/Popup.json");
    Ref<GameObject> popup = GameObject::Attach(root, engine->activeScene());
    auto* a = popup->GetComponent<TweenAnimation>();
    engine->set_timeScale(0);
    // One play lasts 0.5 s, so this is the top of the yoyo at y = 2; the second play brings it
    // back to 0. The paused clock does not matter because realTime is set.
    Seconds(0.5);
    EXPECT_NEAR(popup->transform().localPosition().y, 2, 1e-3f);
    Seconds(0.5 + 1.0 / 60);
    EXPECT_EQ(popup->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(a->tween().IsPlaying());  // rewound by its completion event

    const char* bad = R"({"name": "P", "components": [{"type": "TweenAnimation", "loops": 0}]})";
    // A play count of 0 is refused while the object is being built, before anything is attached to
    // the scene.
    EXPECT_THROW(SceneLoader::BuildObject(SceneLoader::Parse(bad, "UI/P.json"), "UI/P.json"), DataError);
}

}  // namespace
}  // namespace tc
