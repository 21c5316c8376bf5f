/*
 * Checks how promotion slots choose the item they show, when they move on to the next one, and
 * which link a click opens. Tests put items into the shared UTM_Handler lists with Add, activate
 * slots with Slot, let time pass with Run, then read the sprite path or the last opened URL. Items
 * go in before the slot is activated, since activation picks the first one; the last test reverses
 * this on purpose. Slots of one kind draw on the same list, and banner slots also share their
 * position in it.
 */
#include "promotion/CrossPromitionAD.h"

#include "promotion/PromotionScene.h"

namespace tc::test {
namespace {

using UTM::UTM_Type;

class CrossPromitionADTest : public PromotionScene {
protected:
    void SetUp() override {
        PromotionScene::SetUp();
        Settings::Set("promotionServer", Refused());  // the slots get their items from the test
        MakeModule(false);
        // Gives the game the short code TCD, which the expected referral tags start with.
        Settings::Set("relatedGames", {{"com.tinyclinic.doctor", "TCD"}});
    }
    static void Add(UTM_Type type, const std::string& title, std::vector<std::string> screens, int duration = 3,
                    std::string link = "") {
        UTM::ImageData d;
        d.title = title;
        d.screen = std::move(screens);
        d.duration = duration;
        d.link = link.empty() ? "https://store.example/app?id=" + title : link;
        d.typeOf = type;
        // The title doubles as the sprite path, so Showing can tell which item a slot displays.
        d.sprite = Sprite::Create(title, {ImageFormat::Png, 4, 4}, {0, 0, 4, 4});
        UTM::UTM_Handler::AddToList(d);
    }
    UTM::CrossPromitionAD& Slot(UTM_Type type, int iconIndex = 0,
                                UTM::Screen_Name screen = UTM::Screen_Name::MainMenu) {
        Ref<GameObject> go = GameObject::Create("Slot");
        // The object stays inactive while its components and fields are set, because activation
        // starts the slot, which then needs its type, index, screen and default time.
        go->SetActive(false);
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        auto* s = go->AddComponent<UTM::CrossPromitionAD>();
        s->type = type;
        s->iconIndex = iconIndex;
        s->screenName = screen;
        s->defaultURL = "https://maker.example/games?src=app";
        s->defaultTime = 2;
        go->SetActive(true);
        return *s;
    }
    static std::string Showing(const UTM::CrossPromitionAD& s) { return s.image->sprite ? s.image->sprite->path : ""; }
    // Returns the last URL opened so far, not necessarily by this press. Where a press should open
    // nothing, compare the number of URLs instead.
    std::string Click(UTM::CrossPromitionAD& s) {
        s.button->Press();
        auto urls = Urls();
        return urls.empty() ? "" : urls.back();
    }
};

// Matching is case-sensitive: "SmartBanner" falls back to icon just as an unknown word does.
TEST_F(CrossPromitionADTest, TypeTextsMapToKindsAndUnknownOnesAreIcons) {
    const std::pair<const char*, UTM_Type> cases[] = {
        {"icon", UTM_Type::icon},        {"smartbanner", UTM_Type::smartBanner}, {"native", UTM_Type::native},
        {"interstitial", UTM_Type::interstitial}, {"native_video", UTM_Type::videoNative},
        {"video", UTM_Type::videoFullScreen}, {"SmartBanner", UTM_Type::icon},  {"poster", UTM_Type::icon},
        {"", UTM_Type::icon},
    };
    for (auto& [text, type] : cases) EXPECT_EQ(UTM::TypeFromText(text), type) << text;
}

// "Other" belongs to another screen, which leaves A, B, C. Each slot shows the item at the common
// step plus its iconIndex, wrapping round: at step 2 the second slot has (2 + 1) % 3 = 0, A.
TEST_F(CrossPromitionADTest, TwoIconSlotsShowNeighboursAndAdvanceTogether) {
    Add(UTM_Type::icon, "A", {"MainMenu"});
    Add(UTM_Type::icon, "Other", {"FailPanel"});
    Add(UTM_Type::icon, "B", {"LevelSelection", "MainMenu"});
    Add(UTM_Type::icon, "C", {"MainMenu"});
    auto& first = Slot(UTM_Type::icon, 0);
    auto& second = Slot(UTM_Type::icon, 1);
    EXPECT_EQ(Showing(first), "A");
    EXPECT_EQ(Showing(second), "B");
    // Items last 3 seconds by default; the extra 0.1 puts each check safely past the change.
    Run(3.1);
    EXPECT_EQ(Showing(first), "B");
    EXPECT_EQ(Showing(second), "C");
    Run(3);
    EXPECT_EQ(Showing(first), "C");
    EXPECT_EQ(Showing(second), "A");
}

// Unlike icons, each banner slot takes the next item from one running position. After the first
// change the slots take B and C, after the second D and, wrapping round, A.
TEST_F(CrossPromitionADTest, BannerSlotsShareOnePosition) {
    for (const char* t : {"A", "B", "C", "D"}) Add(UTM_Type::smartBanner, t, {"MainMenu"});
    auto& first = Slot(UTM_Type::smartBanner);
    auto& second = Slot(UTM_Type::smartBanner);  // its activation starts the sequence again
    EXPECT_EQ(Showing(first), "A");
    EXPECT_EQ(Showing(second), "A");
    Run(3.1);
    EXPECT_EQ(Showing(first), "B");
    EXPECT_EQ(Showing(second), "C");
    Run(3);
    EXPECT_EQ(Showing(first), "D");
    EXPECT_EQ(Showing(second), "A");
}

TEST_F(CrossPromitionADTest, ABannerSlotSkipsItemsOfOtherScreens) {
    Add(UTM_Type::smartBanner, "A", {"FailPanel"});
    Add(UTM_Type::smartBanner, "B", {"MainMenu"});
    auto& slot = Slot(UTM_Type::smartBanner);
    EXPECT_EQ(Showing(slot), "B");
    // The time comes from the item's duration, not from the slot's defaultTime of 2.
    EXPECT_FLOAT_EQ(slot.calculatingTime, 3);
    // A second slot that finds nothing must leave the first one's item and link as they were.
    Slot(UTM_Type::smartBanner, 0, UTM::Screen_Name::PausePanel);  // no item for its screen
    EXPECT_EQ(Click(slot), "https://store.example/app?id=B&referrer=utm_source%3DTCD_smartBanner_MainMenu");
}

// A bare package name is lower-cased and made into a store link, an old referrer is cut off with
// everything after it, and spaces are removed. %3D is the encoded equals sign inside the referrer
// value.
TEST_F(CrossPromitionADTest, ClickLinksGetTheReferralTag) {
    const std::pair<std::string, std::string> cases[] = {
        {"com.Example.Game", "https://store.example/apps/details?id=com.example.game&referrer=utm_source%3DTCD_icon_MainMenu"},
        {"https://store.example/app?id=x&referrer=utm_source%3Dold_icon&more=1",
         "https://store.example/app?id=x&referrer=utm_source%3DTCD_icon_MainMenu"},
        {"https://store.example/app?id=a b", "https://store.example/app?id=ab&referrer=utm_source%3DTCD_icon_MainMenu"},
    };
    int n = 0;
    for (auto& [link, url] : cases) {
        Add(UTM_Type::icon, "G" + std::to_string(n), {"MainMenu"}, 3, link);
        // With n items already listed, the one just added has index n, so this slot shows it.
        auto& slot = Slot(UTM_Type::icon, n++);
        EXPECT_EQ(Click(slot), url) << link;
    }
}

TEST_F(CrossPromitionADTest, TheReferralTagUsesTheProductNameWithoutSpacesAndOtherPlatformsDiffer) {
    // With no short code for the game, the tag falls back to the product name. There are no items
    // either, so the clicks use the slot's defaultURL.
    Settings::Set("relatedGames", nlohmann::json::object());
    auto& slot = Slot(UTM_Type::native);
    EXPECT_EQ(Click(slot), "https://maker.example/games?src=app&referrer=utm_source%3DTinyClinic_native_MainMenu");
    EXPECT_TRUE(Log::Captured().empty() || LogCount("UTM Log:") == 0);
    // The platform is changed after the slot was activated, so it has to be read at the click. On
    // ios the link stays untagged; on desktop nothing opens.
    Settings::Set("platform", "ios");
    EXPECT_EQ(Click(slot), "https://maker.example/games?src=app");
    Settings::Set("platform", "desktop");
    const size_t before = Urls().size();
    slot.button->Press();
    EXPECT_EQ(Urls().size(), before);
}

TEST_F(CrossPromitionADTest, WithoutItemsASlotOpensItsDefaultLinkAndLooksAgainLater) {
    auto& slot = Slot(UTM_Type::interstitial);
    // An empty list makes the slot wait its defaultTime of 2 seconds before it looks again, hence
    // the run of 2.1.
    EXPECT_FLOAT_EQ(slot.calculatingTime, 2);
    EXPECT_EQ(Showing(slot), "");
    Add(UTM_Type::interstitial, "Late", {"SettingPanel"});
    Run(2.1);
    EXPECT_EQ(Showing(slot), "Late");  // full-screen kinds ignore the screen
}

}  // namespace
}  // namespace tc::test
