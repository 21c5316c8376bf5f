/*
 * Checks the in-house promotion button: its rotation through the games, its restart on activation,
 * its start index, its links and the rejection of an empty list. MakeButton builds a button whose
 * picture sizes encode the game number, and Shown reads that number back from the displayed
 * sprite.
 */
#include "ads/InHouseAds.h"

#include "platform/core/Time.h"
#include "platform/data/Template.h"
#include "platform/graphics/ImageHeader.h"
#include "platform/services/ServiceTest.h"

namespace tc::test {
namespace {

class InHouseAdsTest : public ServiceTest {
protected:
    // A button whose games have pictures of their own sizes (1x1, 2x2, ...).
    InHouseAds& MakeButton(int games, int counter = 0) {
        Ref<GameObject> go = GameObject::Create("Promo");
        // Inactive while it is filled, so the component becomes active only with its image,
        // counter and games in place.
        go->SetActive(false);
        auto* img = go->AddComponent<Image>();
        auto* ads = go->AddComponent<InHouseAds>();
        ads->Btn_Img = Ref<Image>(img);
        ads->utm = "Clinic";
        ads->counter = counter;
        for (int i = 0; i < games; ++i)
            ads->GamesData.push_back({"https://store.example/app?id=game" + std::to_string(i),
                                      Sprite::Create("g" + std::to_string(i), {ImageFormat::Png, i + 1, i + 1},
                                                     {0, 0, float(i + 1), float(i + 1)})});
        go->SetActive(true);
        return *ads;
    }
    // Game i has a picture i + 1 pixels wide, so a width of 3 means game 2.
    static int Shown(const InHouseAds& a) { return a.Btn_Img->sprite->textureWidth() - 1; }
};

TEST_F(InHouseAdsTest, RotatesEveryThreeRealSecondsAlsoWhilePaused) {
    InHouseAds& a = MakeButton(3);
    EXPECT_EQ(Shown(a), 0);
    Time::set_timeScale(0);
    Run(2.9);
    EXPECT_EQ(Shown(a), 0);
    Run(0.2);
    EXPECT_EQ(Shown(a), 1);
    // The changes at 6 and 9 seconds go from game 1 to 2 and then back to 0.
    Run(6);
    EXPECT_EQ(Shown(a), 0);  // wrapped after the last game
    EXPECT_EQ(a.counter, 0);
}

TEST_F(InHouseAdsTest, ReactivatingKeepsOneRotationFromTheCurrentGame) {
    InHouseAds& a = MakeButton(4);
    Run(3.1);
    for (int i = 0; i < 5; ++i) {
        a.gameObject().SetActive(false);
        a.gameObject().SetActive(true);
    }
    // Toggling does not advance the game by itself.
    EXPECT_EQ(Shown(a), 1);
    Run(3.1);
    EXPECT_EQ(Shown(a), 2);  // one step, not six
}

TEST_F(InHouseAdsTest, AStartBeyondTheListIsClampedAndASingleGameNeverChanges) {
    // Index 7 in a list of one becomes 0, and seven seconds then cover two rotation times without
    // a change.
    InHouseAds& a = MakeButton(1, 7);
    EXPECT_EQ(a.counter, 0);
    Run(7);
    EXPECT_EQ(Shown(a), 0);
}

TEST_F(InHouseAdsTest, LinksCarryTheReferralTag) {
    Settings::Set("appDetailsUrl", "https://store.example/apps/details");
    InHouseAds& a = MakeButton(2);
    // Moves on to game 1, so the first link proves that OpenLink follows the game on display.
    Run(3.1);
    a.OpenLink();
    a.OpenGame("com.example.other");
    EXPECT_EQ(Urls(), (std::vector<std::string>{
                          "https://store.example/app?id=game1&referrer=utm_source=ZUK_Clinic",
                          "https://store.example/apps/details?id=com.example.other&referrer=utm_source=ZUK_Clinic"}));
}

TEST_F(InHouseAdsTest, AnEmptyGamesListIsRejectedAtLoad) {
    const nlohmann::json data = {{"name", "Promo"},
                                 {"components", {{{"type", "Image"}}, {{"type", "InHouseAds"}, {"GamesData", nlohmann::json::array()}}}}};
    // The throw comes from reading the data; this test creates no object from it.
    EXPECT_THROW(Template::FromJson(data, "UI/Promo"), EngineError);
}

}  // namespace
}  // namespace tc::test
