/*
 * Drives the overlay layer through simulated taps, real seconds and the collected draw list. An
 * overlay is a shared object that is pushed, takes presses ahead of the canvases below it, and
 * gives them back once closed. Toasts wait in a queue, and the one showing is read back through
 * CurrentToast.
 */
#include "platform/ui/OverlayLayer.h"

#include "platform/core/Time.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

class OverlayLayerTest : public UiTest {};

TEST_F(OverlayLayerTest, FullScreenOverlayTakesThePress) {
    GameObject* canvas = MakeCanvas("Menu", 100);
    GameObject* b = MakeRect(canvas, "Shop", {0, 0}, {1080, 1920});
    b->AddComponent<Image>();
    int shopClicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++shopClicks; });

    int accepted = 0;
    auto form = std::make_shared<Overlay>();
    form->title = "Consent";
    form->buttons.push_back({"Accept", {340, 400, 400, 150}, [&] { ++accepted; }});
    OverlayLayer::Push(form);

    Tap(kCentre);  // not on the form's button
    EXPECT_EQ(shopClicks, 0);
    // The middle of Accept, which spans x 340..740 and y 400..550.
    Tap({540, 475});
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(shopClicks, 0);

    form->Close();
    Tap(kCentre);
    EXPECT_EQ(shopClicks, 1) << "with the overlay gone the canvas gets presses again";
}

TEST_F(OverlayLayerTest, ToastsShowInTurnForRealSeconds) {
    engine->set_timeScale(0);  // paused game: the toast still goes
    OverlayLayer::ShowToast("Level Skipped", 2);
    OverlayLayer::ShowToast("Ad Not Available", 2);
    auto events = Trace::EventsOf("toast");
    // Both toasts are traced as soon as they are asked for, although the second still waits its
    // turn.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["msg"], "Level Skipped");
    EXPECT_EQ(OverlayLayer::CurrentToast(), "Level Skipped");
    // Just past the first toast's 2 seconds, so the second has taken its place.
    Seconds(2.1);
    EXPECT_EQ(OverlayLayer::CurrentToast(), "Ad Not Available");
    Seconds(2);
    EXPECT_EQ(OverlayLayer::CurrentToast(), std::nullopt);
}

TEST_F(OverlayLayerTest, OverlayDrawsAfterEveryCanvas) {
    MakeRect(MakeCanvas("Top", 999), "Panel", {0, 0}, {200, 200})->AddComponent<Image>();
    auto ad = std::make_shared<Overlay>();
    ad->title = "Video";
    ad->buttons.push_back({"Close", {}, nullptr});
    OverlayLayer::Push(ad);
    auto items = UiDrawList::Collect();
    ASSERT_GE(items.size(), 4u);
    // The panel's image comes first even at sorting order 999; everything after it must belong to
    // the overlay.
    EXPECT_FALSE(items[0].overlay);
    for (size_t i = 1; i < items.size(); ++i) EXPECT_TRUE(items[i].overlay) << i;
    EXPECT_EQ(items.back().text, "Close");
}

}  // namespace
}  // namespace tc::test
