/*
 * Builds small canvases in code and checks the flat list of draw items that UiDrawList::Collect
 * makes from them. Each test sets up objects, collects, and reads the items by index, so the order
 * of the list is part of what is checked. Expected sizes are in viewport pixels: canvas units
 * times the scale of the screen against the 1080 x 1920 reference.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

class UiDrawListTest : public UiTest {};

// The popup is made first but has the higher sortingOrder, so creation order can't pass for
// sorting order. The bar and its child label come first, the window last.
TEST_F(UiDrawListTest, CanvasesBySortingOrderThenGraphicsInHierarchyOrder) {
    Screen::Set(540, 960);  // scale 0.5
    GameObject* popup = MakeCanvas("Popup", 2);
    GameObject* hud = MakeCanvas("Hud", 1);
    MakeRect(popup, "Window", {0, 0}, {400, 400})->AddComponent<Image>()->color = {0, 0, 1, 0.5f};
    GameObject* bar = MakeRect(hud, "Bar", {0, 0}, {600, 100});
    Image* fill = bar->AddComponent<Image>();
    fill->sprite = Sprite::Create("sprites/bar.png", {ImageFormat::Png, 256, 64}, {0, 32, 256, 32});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->set_fillAmount(1.7f);
    Text* label = MakeRect(bar, "Label", {0, 0}, {600, 100})->AddComponent<Text>();
    label->text = "42%";
    label->fontSize = 40;

    auto items = UiDrawList::Collect();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].texturePath, "sprites/bar.png");
    EXPECT_FLOAT_EQ(items[0].textureRect.y, 32);
    EXPECT_FLOAT_EQ(items[0].fillAmount, 1) << "clamped";
    // 600 units x 0.5 = 300 pixels, centred on half the 540 wide viewport, 270.
    EXPECT_NEAR(items[0].rect.width, 300, 1e-3);
    EXPECT_NEAR(items[0].rect.center().x, 270, 1e-3);
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[1].text, "42%");
    EXPECT_NEAR(items[1].fontSize, 20, 1e-3) << "viewport pixels";
    EXPECT_EQ(items[2].color, (Color{0, 0, 1, 0.5f}));
}

// A sliced image's border is a canvas unit per picture pixel, drawn at the canvas's scale.
TEST_F(UiDrawListTest, ASlicedImageCarriesItsBorderInViewportPixels) {
    Screen::Set(540, 960);  // scale 0.5
    Image* panel = MakeRect(MakeCanvas("Hud"), "Panel", {0, 0}, {600, 300})->AddComponent<Image>();
    panel->sprite = Sprite::Create("sprites/panel.png", {ImageFormat::Png, 64, 64}, {0, 0, 64, 64}, {0.5f, 0.5f}, 100,
                                   SpriteBorder{8, 12, 16, 20});
    panel->type = ImageType::Sliced;
    auto items = UiDrawList::Collect();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].border, (SpriteBorder{4, 6, 8, 10}));
    // Only the type changes; the sprite keeps its border, so the empty border must come from
    // Collect.
    panel->type = ImageType::Simple;
    EXPECT_EQ(UiDrawList::Collect()[0].border, SpriteBorder{}) << "only a sliced image keeps a border";
}

// The view has no graphic of its own, so the item is the only entry. It would fit inside the view
// unclipped, yet still carries the clip: the 400 wide view centred at 540 starts at 540 - 200 =
// 340.
TEST_F(UiDrawListTest, ScrollViewContentIsClippedToItsViewport) {
    GameObject* view = MakeRect(MakeCanvas("Levels"), "Scroll", {0, 0}, {400, 400});
    GameObject* content = MakeRect(view, "Content", {0, 0}, {400, 1200});
    MakeRect(content, "Item", {0, 0}, {100, 100})->AddComponent<Image>();
    view->AddComponent<ScrollRect>()->content = Ref<RectTransform>(&Rt(content));
    auto items = UiDrawList::Collect();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].clipped);
    EXPECT_NEAR(items[0].clip.x, 340, 1e-3);
    EXPECT_NEAR(items[0].clip.width, 400, 1e-3);
}

}  // namespace
}  // namespace tc::test
