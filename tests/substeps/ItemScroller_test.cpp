/*
 * Exercises a card strip together with the sub-step that reports for it. Make builds the strip,
 * buttons, previews and controllers, and the tests then call the handlers directly instead of
 * clicking, reading back active flags, sprites, positions, sounds and reports. The step can be
 * reported in two ways: through ApplyItemSelection on the sub-step, or by pressing each card
 * through MultiSelection on the scroller. Picking a card with SelectItem only previews it.
 */
#include "substeps/ItemScroller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "substeps/ItemSelectionSubStep.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

// A strip of `cards` cards (each "CardN" with its picture "CardN/Img") for `items`
// items "item/0".., the scroll buttons, the apply button, the scene previews, the
// controllers, and an ItemSelectionSubStep as "Sub".
class ItemScrollerTest : public test::SubstepScene {
protected:
    void SetUp() override {
        SubstepScene::SetUp();
        UseControllers();
    }
    // Items and cards are counted separately so that a test can ask for more cards than pictures.
    // Cards start inactive, so a card found active was switched on by the scroller.
    void Make(int items, int cards) {
        json strip = {{"name", "Strip"}, {"id", "strip"}, {"rect", json::object()}, {"children", json::array()}};
        // The three arrays share one index: entry 2 is "#card2", "#img2" and "item/2", provided
        // both counts reach that far.
        json cardRefs = json::array(), imgRefs = json::array(), sprites = json::array();
        for (int i = 0; i < cards; ++i) {
            const std::string n = std::to_string(i);
            strip["children"].push_back(
                {{"name", "Card" + n}, {"id", "card" + n}, {"active", false}, {"rect", json::object()},
                 {"children", {{{"name", "Img"}, {"id", "img" + n}, {"rect", json::object()}, {"components", {{{"type", "Image"}}}}}}}});
            cardRefs.push_back("#card" + n);
            imgRefs.push_back("#img" + n);
        }
        for (int i = 0; i < items; ++i) {
            // Each sprite is cached before Build loads a level that refers to it by path.
            test::CacheSprite("item/" + std::to_string(i));
            sprites.push_back("item/" + std::to_string(i));
        }
        json ui = {{"name", "Scroller"},
                   {"rect", json::object()},
                   {"components",
                    {{{"type", "Canvas"}},
                     {{"type", "ItemScroller"}, {"mainScroller", "#strip"}, {"applyBtn", "#apply"},
                      {"itemTemplatesObject", cardRefs}, {"itemTemplateImg", imgRefs}, {"itemIconsSprites", sprites},
                      {"forwardBtn", "#fwd"}, {"backBtn", "#back"}, {"itemPlaceHolder", "#preview"}, {"Placed", "#placed"}}}},
                   {"children",
                    {strip,
                     {{"name", "Apply"}, {"id", "apply"}, {"active", false}, {"rect", json::object()}},
                     {{"name", "Fwd"}, {"id", "fwd"}, {"rect", json::object()}, {"components", {{{"type", "Button"}}}}},
                     {{"name", "Back"}, {"id", "back"}, {"rect", json::object()}, {"components", {{{"type", "Button"}}}}}}}};
        json objects = Controllers();
        objects.push_back(ui);
        for (const char* p : {"preview", "placed"})
            objects.push_back({{"name", p}, {"id", p}, {"components", {{{"type", "SpriteRenderer"}}}}});
        Build(Level({{"type", "ItemSelectionSubStep"}}, objects));
        // Build must come first, because it creates the step looked up here; the reference is in
        // place before the level starts.
        GameManager::Instance->currentStep = Ref<Step>(&Get<Step>("Step"));
        Start();
        Frames(1);
    }
    ItemScroller& Scroller() { return Get<ItemScroller>("Scroller"); }
    Button& Btn(const char* b) { return Get<Button>(std::string("Scroller/") + b); }
    float StripX() { return Obj("Scroller/Strip").transform().localPosition().x; }
    bool Emitting() { return Get<ParticleSystem>("Particles").emission.enabled; }
};

TEST_F(ItemScrollerTest, ScrollButtonsFollowTheWindowOverTheItems) {
    // Three items fit the window, so there is nothing to scroll and both buttons are hidden.
    Make(3, 3);
    EXPECT_FALSE(Obj("Scroller/Fwd").activeSelf());
    EXPECT_FALSE(Obj("Scroller/Back").activeSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Obj("Scroller/Strip/Card" + std::to_string(i)).activeSelf());
        EXPECT_EQ(Get<Image>("Scroller/Strip/Card" + std::to_string(i) + "/Img").sprite->path, "item/" + std::to_string(i));
    }

    Make(5, 5);
    // Offsets are taken from the resting position, so the table below does not depend on where the
    // layout puts the strip.
    const float x0 = StripX();
    struct Beat {
        const char* press;
        bool fwd, back;
        float dx;
    };
    // The empty press checks the starting state. Five items in a window of three leave two scrolls
    // of 350 each: at -350 both directions are open, at -700 only back is, and two back presses
    // return to 0.
    for (const Beat& b : {Beat{"", true, false, 0}, Beat{"fwd", true, true, -350}, Beat{"fwd", false, true, -700},
                          Beat{"back", true, true, -350}, Beat{"back", true, false, 0}}) {
        SCOPED_TRACE(b.press);
        if (std::string(b.press) == "fwd") Scroller().ScrollForward();
        if (std::string(b.press) == "back") Scroller().ScrollBackward();
        EXPECT_EQ(Btn("Fwd").interactable, b.fwd);
        EXPECT_EQ(Btn("Back").interactable, b.back);
        EXPECT_FLOAT_EQ(StripX() - x0, b.dx);
    }
}

TEST_F(ItemScrollerTest, PickingACardPreviewsItAndPutsApplyUnderIt) {
    Make(5, 5);
    Scroller().SelectItem(1);
    // The second pick must take the apply button away from card 1.
    Scroller().SelectItem(3);
    // This path resolves only if SelectItem has moved Apply from under Scroller to under the
    // picture of card 3.
    Transform& apply = Obj("Scroller/Strip/Card3/Img/Apply").transform();
    EXPECT_TRUE(apply.gameObject().activeSelf());
    EXPECT_EQ(apply.localPosition(), (Vector3{0, -192, 0}));
    EXPECT_EQ(Get<SpriteRenderer>("preview").sprite->path, "item/3");
    EXPECT_EQ(Get<SpriteRenderer>("placed").sprite->path, "item/3");
    EXPECT_EQ(Reports(), 0);  // only apply reports
}

TEST_F(ItemScrollerTest, ApplyReportsOnceAndClicksEveryTime) {
    Make(3, 3);
    // Drops what was recorded while the level was built and started, so the sound list begins with
    // the first apply.
    Trace::ClearCaptured();
    Get<ItemSelectionSubStep>("Sub").ApplyItemSelection();
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"snd/click.wav"}));
    Get<ItemSelectionSubStep>("Sub").ApplyItemSelection();
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(Sounds().size(), 2u);
}

TEST_F(ItemScrollerTest, PressingEveryCardReportsOnceWithTheParticlesForEachNewCard) {
    Make(3, 3);
    struct Press {
        int card;
        bool particles;  // switched on by this press
        int reports;
    };
    // Card 0 counts once although it is pressed twice. Card 2 is the third different card and
    // brings the report; the two presses after it repeat known cards and change neither particles
    // nor reports.
    for (const Press& p : {Press{0, true, 0}, Press{0, false, 0}, Press{1, true, 0}, Press{2, true, 1}, Press{2, false, 1},
                           Press{1, false, 1}}) {
        SCOPED_TRACE(p.card);
        // Switched off before each press, so Emitting() shows what this press did and not what an
        // earlier one left behind.
        Get<ParticleSystem>("Particles").emission.enabled = false;
        Scroller().MultiSelection(p.card);
        EXPECT_EQ(Emitting(), p.particles);
        EXPECT_EQ(Reports(), p.reports);
        Run(0.1);
    }
    // The last pass left the emission off, so it is switched on by hand; otherwise the check below
    // would hold even if no timer ran. The last new card was pressed 0.3 s earlier, so its 2 s end
    // within this run.
    Get<ParticleSystem>("Particles").emission.enabled = true;
    Run(2);
    EXPECT_FALSE(Emitting());  // 2 s after the last new card
}

TEST_F(ItemScrollerTest, CardsBeyondTheItemsKeepTheStepWaiting) {
    Make(3, 4);
    // Four presses but only three different cards: pressing card 2 again does not stand in for
    // Card3, which has no item and stays hidden.
    for (int card : {0, 1, 2, 2}) Scroller().MultiSelection(card);
    EXPECT_EQ(Reports(), 0);
    EXPECT_FALSE(Obj("Scroller/Strip/Card3").activeSelf());
}

TEST_F(ItemScrollerTest, FewerCardsThanItemsIsRejectedAtLoad) {
    // One card for two item entries. The entries are null, so no sprite has to be cached, yet they
    // still count towards the length of the list.
    const std::string why = Rejection(
        json{{"name", "S"},
             {"children",
              {{{"name", "Card"}, {"id", "card"}}}},
             {"components", {{{"type", "ItemScroller"}, {"itemTemplatesObject", {"#card"}}, {"itemIconsSprites", {nullptr, nullptr}}}}}}
            .dump());
    EXPECT_NE(why.find("itemTemplatesObject"), std::string::npos) << why;
}

}  // namespace
}  // namespace tc
