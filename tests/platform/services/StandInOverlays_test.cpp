// What the stand-ins put on screen, drawn by the software renderer with the game's
// own art and look (assets/settings.json): the video and the consent form hide the
// game beneath, their buttons are the game's buttons and answer where they show.
#include <fstream>

#include "platform/backend/sdl/SdlSoftwareFrame.h"
#include "platform/core/Input.h"
#include "platform/graphics/Sprite.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/RewardedVideo.h"
#include "platform/services/ServiceTest.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/RectTransform.h"

namespace tc::test {
namespace {

// Opaque red as ARGB. The comparison is exact, so a pixel with anything blended over it no longer
// counts as red.
constexpr uint32_t kRed = 0xffff0000;

class StandInOverlaysTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Must follow the base SetUp, which points the asset root at an empty temporary directory.
        Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "assets");
        std::ifstream in(std::filesystem::path(TC_SOURCE_DIR) / "assets/settings.json");
        shipped_ = nlohmann::json::parse(in);
        // Only these keys are taken from the shipped file; other settings stay as the fixture left
        // them.
        for (const char* key : {"overlayLook", "adPlaySeconds", "adCloseAfterSeconds"}) Settings::Set(key, shipped_[key]);
        // Half the 1080 by 1920 reference screen in both directions, which is why the helpers
        // below divide by two.
        frame_ = std::make_unique<SdlSoftwareFrame>(540, 960);
        // The game beneath: a canvas painted red from edge to edge.
        auto rt = std::make_shared<RectTransform>();
        // Anchors at opposite corners with no size difference stretch the rectangle over its whole
        // parent.
        rt->set_anchorMin({0, 0});
        rt->set_anchorMax({1, 1});
        rt->set_sizeDelta({0, 0});
        auto canvas = GameObject::Attach(GameObject::CreateDetached("Game", rt), engine->activeScene(), nullptr);
        canvas->AddComponent<Canvas>();
        auto* red = canvas->AddComponent<Image>();
        red->color = {1, 0, 0, 1};
    }
    void TearDown() override {
        // Releases a press that a test may have left behind when it ended early.
        Input::PointerUp({0, 0});
        frame_.reset();
        ServiceTest::TearDown();
    }
    // Red pixels on a grid over the frame, or inside a rectangle of reference pixels.
    int RedPixels(Rect reference = {0, 0, 1080, 1920}) {
        // Draws before sampling. At does not: it reads the picture drawn last, so a test must draw
        // after time has passed and before it calls At. The full screen gives 45 by 80 samples,
        // 3600 in all.
        frame_->Draw();
        int red = 0;
        for (float x = reference.x + 8; x < reference.x + reference.width; x += 24)
            for (float y = reference.y + 8; y < reference.y + reference.height; y += 24)
                red += At({x, y}) == kRed;
        return red;
    }
    // The frame's pixel at a point of the reference screen (origin bottom-left).
    uint32_t At(Vector2 reference) const {
        // The frame counts rows from the top, so y is flipped: reference point (970, 1810) is
        // frame pixel (485, 55).
        return frame_->At(static_cast<int>(reference.x / 2), static_cast<int>((1920 - reference.y) / 2));
    }
    void TapAt(Vector2 reference) {
        // Pointer positions are only scaled, not flipped as in At, since input also has its origin
        // at the bottom left.
        const Vector2 at{reference.x / 2, reference.y / 2};
        Input::PointerDown(at);
        // A frame runs between press and release so that each is seen on its own; a whole tap
        // takes 0.04 seconds of engine time.
        Run(kDt);
        Input::PointerUp(at);
        Run(kDt);
    }
    static bool Greenish(uint32_t argb) {
        const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
        // Green must lead both other channels by more than 60, so bright greys and white do not
        // pass: with all three at 200, 200 > 260 fails.
        return g > 150 && g > r + 60 && g > b + 60;
    }

    nlohmann::json shipped_;
    std::unique_ptr<SdlSoftwareFrame> frame_;
};

TEST_F(StandInOverlaysTest, TheVideoHidesTheGameFillsItsBarAndShowsItsCloseButtonAfterTwoSeconds) {
    // Without this baseline, a count of zero later could simply mean that the game was never
    // drawn.
    ASSERT_GT(RedPixels(), 1000);
    auto video = std::make_shared<RewardedVideo>("mediation", "unit");
    int closed = 0;
    video->onClosed = [&] { ++closed; };
    video->Show();
    EXPECT_EQ(RedPixels(), 0) << "the video is opaque";

    const Vector2 corner{970, 1810}, barQuarter{340, 390};
    // Reads the picture that RedPixels has just drawn, with the video already showing.
    const uint32_t cornerBefore = At(corner);
    EXPECT_FALSE(Greenish(At(barQuarter))) << "nothing played yet";
    TapAt(corner);  // no close button yet: the press does nothing
    EXPECT_EQ(closed, 0);
    Run(1.5);
    frame_->Draw();
    EXPECT_TRUE(Greenish(At(barQuarter))) << "a third played, the bar is filled past a quarter";
    EXPECT_FALSE(Greenish(At({800, 390}))) << "and not further";
    // With the 0.04 seconds of the first tap and the 1.5 above, about 2.14 seconds have now
    // passed, just beyond the moment the close button appears.
    Run(0.6);
    frame_->Draw();
    EXPECT_NE(At(corner), cornerBefore) << "the close button took the countdown's place";
    TapAt(corner);
    EXPECT_EQ(closed, 1);
    EXPECT_GT(RedPixels(), 1000) << "the game shows again";
}

TEST_F(StandInOverlaysTest, TheConsentFormIsAnOpaqueCardWithTheGamesButtons) {
    auto form = std::make_shared<ConsentForm>();
    // Starts with a text so that the empty string expected later proves the callback ran and
    // reported no error.
    std::string error = "not answered";
    form->Show([&](const std::string& e) { error = e; });
    const Rect card{120, 440, 840, 1040};
    EXPECT_EQ(RedPixels(card), 0) << "nothing of the game shows through the card";
    const uint32_t below = At({540, 150});
    EXPECT_NE(below, kRed) << "the game is dimmed around the card";
    EXPECT_GT((below >> 16) & 0xff, (below & 0xff) + 30) << "but still shows";
    // The buttons wear the game's art: the green answer over the grey one.
    EXPECT_TRUE(Greenish(At({240, 745})));
    EXPECT_FALSE(Greenish(At({240, 555})));
    // The second point lies just under the card's lower edge at 440, where only the shade covers
    // the game.
    EXPECT_NE(At({240, 555}), At({240, 420})) << "a plate, not the shade";
    // The grey answer declines. That is a valid choice: it is stored as a preference and is not
    // reported as an error.
    TapAt({540, 555});
    EXPECT_EQ(error, "");
    EXPECT_EQ(PreferenceStore::GetString("ConsentChoice"), "declined");
    EXPECT_FALSE(OverlayLayer::HasFullScreenOverlay());
}

TEST_F(StandInOverlaysTest, ToastTextIsWrappedIntoLinesThatFitItsBox) {
    const std::string url = "https://store.tinyclinic.example/apps/details?id=com.tinyclinic.vet&referrer=utm_source%3DTCD_icon_MainMenu";
    struct Case {
        std::string text;
        size_t width;
        std::string wrapped;
    };
    // Widths count characters, and existing line breaks and double spaces are kept. A link is
    // broken after a mark such as a dot or an equals sign; a word without one is cut at the width,
    // so 26 letters at width 10 give lines of 10, 10 and 6. The link's last line has exactly 30
    // characters, so a line may fill the width completely.
    const Case cases[] = {
        {"Ad Not Available", 30, "Ad Not Available"},
        {"The link could not be opened. It leads to:", 30, "The link could not be opened.\nIt leads to:"},
        {"two  spaces\nand a line", 30, "two  spaces\nand a line"},
        {"It leads to:\n" + url, 30,
         "It leads to:\nhttps://store.tinyclinic.\nexample/apps/details?id=\ncom.tinyclinic.vet&referrer=\nutm_source%3DTCD_icon_MainMenu"},
        {"abcdefghijklmnopqrstuvwxyz", 10, "abcdefghij\nklmnopqrst\nuvwxyz"},
    };
    for (const Case& c : cases) EXPECT_EQ(OverlayLayer::WrapLines(c.text, c.width), c.wrapped) << c.text;
    EXPECT_EQ(OverlayLayer::LineCount(cases[3].wrapped), 5);
}

}  // namespace
}  // namespace tc::test
