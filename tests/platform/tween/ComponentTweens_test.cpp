/*
 * Runs tweens on component values rather than on transforms: colours, camera size, slider value
 * and scroll position, started either from code or by a TweenAnimation component. The tests build
 * objects in a live engine, step it by frames or seconds, and then read the component back.
 * Graphics and tween types are registered after the base set-up.
 */
#include "platform/tween/ComponentTweens.h"

#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

class ComponentTweensTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterGraphicsTypes();
        RegisterTweenTypes();
    }
};

TEST_F(ComponentTweensTest, FadeChangesOnlyTheAlpha) {
    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sprite->color = {1, 0, 0, 1};
    Tweening::Fade(*sprite, 0, 0.5f);
    Frames(10);
    // 10 of the fade's 30 frames have run. Writing green now shows that the tween touches alpha
    // alone: a tween storing whole colours would put green back to 0 on its next update.
    sprite->color.g = 1;  // other code tints it meanwhile
    Seconds(0.5);
    EXPECT_EQ(sprite->color, (Color{1, 1, 0, 0}));

    // The fade-in-real-time-after-a-delay of a paused game's screen cover.
    auto* cover = MakeRect(MakeCanvas("Canvas"), "Fade_Img", {0, 0}, {100, 100})->AddComponent<Image>();
    cover->color.a = 1;
    engine->set_timeScale(0);
    bool hidden = false;
    Tweening::Fade(*cover, 0, 1.0f).SetDelay(0.5f).SetUpdate(true).OnComplete([&] { hidden = true; });
    // 0.4 s is still inside the 0.5 s delay, so alpha has not moved. The next 1.1 s bring the
    // total to 1.5 s, which is the delay plus the 1 s fade. With the time scale at 0, both parts
    // advance only because of SetUpdate(true).
    Seconds(0.4);
    EXPECT_EQ(cover->color.a, 1);
    Seconds(1.1);
    EXPECT_EQ(cover->color.a, 0);
    EXPECT_TRUE(hidden);
}

TEST_F(ComponentTweensTest, CameraSliderAndScrollLandOnTheirEnds) {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 5;
    Tweening::OrthoSize(*cam, 3, 1.0f);

    GameObject* canvas = MakeCanvas("Canvas");
    auto* slider = MakeRect(canvas, "Progress", {0, 0}, {400, 40})->AddComponent<Slider>();
    slider->set_maxValue(10);
    int notified = 0;
    slider->onValueChanged.AddListener([&](Slider&) { ++notified; });
    Tweening::Value(*slider, 7, 1.0f);

    GameObject* view = MakeRect(canvas, "Scroll", {0, 0}, {400, 400});
    GameObject* content = MakeRect(view, "Content", {0, 0}, {1200, 1200});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(&Rt(content));
    // Gives both scroll tweens a known start of 0, so that each has a distance to travel.
    scroll->set_normalizedPosition({0, 0});
    Tweening::HorizontalNormalizedPos(*scroll, 0.25f, 1.0f);
    Tweening::VerticalNormalizedPos(*scroll, 1.5f, 1.0f);  // past the end: the view's own limit holds

    // Halfway through the one-second tweens, the camera size must lie strictly between its start
    // of 5 and its end of 3.
    Frames(30);
    EXPECT_GT(cam->orthographicSize, 3);
    EXPECT_LT(cam->orthographicSize, 5);
    // The extra frame makes sure the end is reached even if the summed frame times fall slightly
    // short of one second.
    Seconds(0.5 + 1.0 / 60);
    EXPECT_EQ(cam->orthographicSize, 3);
    EXPECT_EQ(slider->value(), 7);
    EXPECT_GT(notified, 10);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(ComponentTweensTest, TweenAnimationFadesTheGraphicOfItsObject) {
    auto go = GameObject::CreateDetached("glow");
    auto* sprite = static_cast<SpriteRenderer*>(go->AddComponentDetached(std::make_shared<SpriteRenderer>()));
    auto anim = std::make_shared<TweenAnimation>();
    anim->animationType = TweenAnimationType::Fade;
    anim->endColor = {0, 0, 0, 0.25f};
    anim->duration = 0.5f;
    go->AddComponentDetached(anim);
    // Attaching activates the object, and that starts the fade, so both components and all the
    // settings have to be in place before it.
    GameObject::Attach(go, engine->activeScene());
    Seconds(0.5 + 1.0 / 60);
    // Red, green and blue stay at 1 although endColor has 0 for them: a Fade takes only the alpha
    // of endColor.
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0.25f}));

    // Nothing to colour: said once, however often it is asked.
    auto bare = GameObject::CreateDetached("bare");
    auto none = std::make_shared<TweenAnimation>();
    none->animationType = TweenAnimationType::Color;
    bare->AddComponentDetached(none);
    GameObject::Attach(bare, engine->activeScene());
    // Activation has already tried to make the tween once; this is the second request, and the
    // warning count must still be 1.
    none->DORestart();
    EXPECT_FALSE(none->tween().IsActive());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tc::test
