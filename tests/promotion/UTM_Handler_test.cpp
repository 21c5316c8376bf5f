/*
 * Follows the items of a server answer through the module: pictures are fetched one after another,
 * checked, and put into a list per type, which the full-screen panel and the slots draw on. The
 * download tests shape the answer with Item, run time forward and compare titles, fetches and log
 * counts. The others call the handler directly for memory, the project code and the panel.
 */
#include "promotion/UTM_Handler.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "promotion/CrossPromitionAD.h"
#include "promotion/PromotionScene.h"

namespace tc::test {
namespace {

using UTM_HandlerTest = PromotionScene;

// The pairs turn into one JSON object, while the braces around MainMenu make an array with one
// entry.
nlohmann::json Item(const std::string& title, const std::string& file, const std::string& type) {
    return {{"priority", 1}, {"title", title}, {"file", file}, {"link", "com.example." + title},
            {"type", type}, {"screen", {"MainMenu"}}, {"duration", 4}};
}

TEST_F(UTM_HandlerTest, PicturesArriveOneByOneInServerOrderAndUnusableOnesAreSkipped) {
    // big is one pixel wider than 4096, and heavy puts a 16 by 16 header on 5,242,880 bytes. The
    // scene serves all of these as image/png, so text can be told only by its bytes. The item
    // Missing has no entry here and gets a 404.
    pictures = {{"a", FakePng(64, 64)}, {"big", FakePng(4097, 16)}, {"heavy", FakePng(16, 16, 5 << 20)},
                {"text", "not a picture"}, {"d", FakePng(320, 50)}};
    answer = nlohmann::json{{"UTM_Data",
                             {Item("A", Picture("a"), "icon"), Item("Refused", Refused(), "icon"),
                              Item("Big", Picture("big"), "icon"), Item("Heavy", Picture("heavy"), "icon"),
                              Item("Text", Picture("text"), "icon"), Item("Missing", Picture("missing"), "icon"),
                              Item("D", Picture("d"), "smartbanner")}}}
                 .dump();
    MakeModule();
    Run(1.5);
    EXPECT_EQ(Titles(UTM::UTM_Type::icon), std::vector<std::string>{"A"});
    EXPECT_TRUE(Titles(UTM::UTM_Type::smartBanner).empty());  // still behind the refused picture
    Run(8);
    EXPECT_EQ(Titles(UTM::UTM_Type::icon), std::vector<std::string>{"A"});
    EXPECT_EQ(Titles(UTM::UTM_Type::smartBanner), std::vector<std::string>{"D"});
    EXPECT_EQ(UTM::UTM_Handler::genericList(), UTM::UTM_Handler::GetList(UTM::UTM_Type::smartBanner));
    // The refused item is absent because its address has another port. The others are fetched once
    // each, even the unusable ones.
    EXPECT_EQ(Gets(), (std::vector<std::string>{"a", "big", "heavy", "text", "missing", "d"}));
    // Of the five skipped items just one ends in this message. All seven count as sent, A and D as
    // successful.
    EXPECT_EQ(LogCount("Analytics:UTM_TextureRequest_Error_parameter_error:"), 1);
    EXPECT_EQ(LogCount("Analytics:UTM_TextureRequest_Send"), 7);
    EXPECT_EQ(LogCount("Analytics:UTM_TextureRequest_Successful"), 2);
    const auto& a = UTM::UTM_Handler::GetList(UTM::UTM_Type::icon)->front();
    EXPECT_EQ(a.sprite->textureWidth(), 64);
    EXPECT_EQ(a.screen, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(a.duration, 4);
}

// A server listing thousands of valid pictures once filled the memory: what the
// lists hold is bounded in count and in decoded bytes (settings), and items past
// the bound are skipped as a failed picture is.
TEST_F(UTM_HandlerTest, HeldPicturesAreBoundedInCountAndDecodedBytes) {
    struct Case {
        int maxPictures;
        double maxBytes;
        std::vector<std::string> held, fetched;
        const char* says;
    };
    const double kOne = 64 * 64 * 4;  // one picture below, decoded
    // A picture takes 16384 bytes. The second bound is 32868: two pictures take 32768 and fit, a
    // third would make 49152. The byte bound turns a picture down after its fetch, so all six are
    // still asked for, whereas the count bound in the first case stops the fetching itself.
    const Case cases[] = {
        {3, 1e9, {"P0", "P1", "P2"}, {"p0", "p1", "p2"}, "holds 3 pictures, its bound; the other 3 items are skipped"},
        {100, 2 * kOne + 100, {"P0", "P1"}, {"p0", "p1", "p2", "p3", "p4", "p5"}, "would take the promotion past"},
        {100, 1e9, {"P0", "P1", "P2", "P3", "P4", "P5"}, {"p0", "p1", "p2", "p3", "p4", "p5"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxPictures);
        // Gives each case a new server. gtest's own SetUp came before the loop and its TearDown
        // follows it, so the calls stay paired. The picture addresses are built after this because
        // they hold the new server's port.
        TearDown();
        SetUp();
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < 6; ++i) {
            pictures["p" + std::to_string(i)] = FakePng(64, 64);
            items.push_back(Item("P" + std::to_string(i), Picture("p" + std::to_string(i)), "icon"));
        }
        answer = nlohmann::json{{"UTM_Data", items}}.dump();
        Settings::Set("promotionMaxPictures", c.maxPictures);
        Settings::Set("promotionMaxPictureBytes", c.maxBytes);
        // gets_ lives in the fixture and SetUp does not clear it: the second case starts at 3, the
        // third at 9.
        const size_t before = Gets().size();
        MakeModule();
        Run(10);
        EXPECT_EQ(Titles(UTM::UTM_Type::icon), c.held);
        const auto gets = Gets();
        EXPECT_EQ(std::vector<std::string>(gets.begin() + static_cast<long>(before), gets.end()), c.fetched);
        if (c.says) {
            // The count bound is reported once for all the rest, the byte bound once for each of
            // the four pictures turned down.
            EXPECT_EQ(LogCount(c.says), c.maxPictures == 3 ? 1 : 4);
        }
        EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    }
}

TEST_F(UTM_HandlerTest, MemoryIsLowAtOrBelowTheThresholdOrWithoutAnAvailableLine) {
    const std::pair<std::string, bool> cases[] = {
        {"Mem Available:   409600 kB\n", true},    // 400 MB
        {"MemAvailable:    410624 kB\n", false},   // 401 MB
        {"MemTotal: 3891312 kB\nMemFree: 999999 kB\n", true},
    };
    UTM::UTM_Handler& h = MakeModule();
    for (auto& [text, low] : cases) {
        SCOPED_TRACE(text);
        // The value is static, so it is zeroed to keep one case from resting on the figure read in
        // another.
        UTM::UTM_Handler::memoryAvailable = 0;
        File::WriteAllText(data_ / "meminfo", text);
        EXPECT_EQ(h.IsLowMemory(), low);
    }
    // A file that cannot be read does not count as low memory, unlike one without the available
    // line.
    Settings::Set("memInfoPath", (data_ / "no-such-file").string());
    EXPECT_FALSE(h.IsLowMemory());
}

TEST_F(UTM_HandlerTest, TheProjectCodeComesFromTheRelatedGamesOrTheProductNameAndIsKept) {
    UTM::UTM_Handler& h = MakeModule();
    Settings::Set("relatedGames", {{"com.tinyclinic.doctor", "TCD"}});
    EXPECT_EQ(h.GetProjectAbbreviation(), "TCD");
    // The first code was stored, so emptying the map changes nothing. Once the key is deleted, the
    // lookup finds no package and falls back to the product name, which is stored in turn.
    Settings::Set("relatedGames", nlohmann::json::object());
    EXPECT_EQ(h.GetProjectAbbreviation(), "TCD");
    PreferenceStore::DeleteKey("Abbrivation");
    EXPECT_EQ(h.GetProjectAbbreviation(), "Tiny Clinic");
    EXPECT_EQ(PreferenceStore::GetString("Abbrivation"), "Tiny Clinic");
}

TEST_F(UTM_HandlerTest, TheFullScreenPanelPausesTimeAndSoundAndAResumeClosesIt) {
    UTM::UTM_Handler& h = MakeModule();
    // The handler is given no pointer to the panel; what ties the two is the name and the place
    // under the module.
    Ref<GameObject> panel = GameObject::Create("interstitialUTM");
    panel->transform().SetParent(&h.transform(), false);
    panel->SetActive(false);
    h.ShowInterstitialUTM(0.5f);  // nothing loaded: only the time scale
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(panel->activeSelf());
    UTM::ImageData item;
    item.typeOf = UTM::UTM_Type::interstitial;
    UTM::UTM_Handler::AddToList(item);
    h.ShowInterstitialUTM(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
}

// The platform's notice, through the engine: a downloaded picture that only the
// module holds goes with its item, the one a slot shows stays.
TEST_F(UTM_HandlerTest, LowMemoryReleasesAPictureNothingShowsAndKeepsTheShownOne) {
    pictures = {{"a", FakePng(64, 64)}, {"b", FakePng(96, 96)}};
    answer = nlohmann::json{{"UTM_Data", {Item("A", Picture("a"), "icon"), Item("B", Picture("b"), "icon")}}}.dump();
    MakeModule();
    Run(3);
    ASSERT_EQ(Titles(UTM::UTM_Type::icon), (std::vector<std::string>{"A", "B"}));
    // Weak pointers, so the test itself does not keep a picture alive.
    std::weak_ptr<Sprite> a = UTM::UTM_Handler::GetList(UTM::UTM_Type::icon)->at(0).sprite;
    std::weak_ptr<Sprite> b = UTM::UTM_Handler::GetList(UTM::UTM_Type::icon)->at(1).sprite;
    Ref<GameObject> go = GameObject::Create("Slot");
    // Inactive while it is put together, so defaultTime is set before the slot starts and takes
    // its items.
    go->SetActive(false);
    auto* image = go->AddComponent<Image>();
    go->AddComponent<Button>();
    auto* slot = go->AddComponent<UTM::CrossPromitionAD>();
    slot->defaultTime = 2;
    go->SetActive(true);
    ASSERT_EQ(image->sprite, a.lock());
    ASSERT_EQ(slot->iconListCustom.size(), 2u);

    // The slot has its own list of both items, so B has to be dropped there as well as in the
    // module's list.
    engine->NotifyLowMemory();
    EXPECT_TRUE(b.expired());
    EXPECT_FALSE(a.expired());
    EXPECT_EQ(Titles(UTM::UTM_Type::icon), std::vector<std::string>{"A"});
    ASSERT_EQ(slot->iconListCustom.size(), 1u);
    EXPECT_EQ(slot->iconListCustom[0].title, "A");
    EXPECT_EQ(LogCount("Low memory: released 1 picture(s)"), 1);
    Run(5);  // the slot rotates on over what is left
    EXPECT_EQ(image->sprite, a.lock());
}

}  // namespace
}  // namespace tc::test
