/*
 * Checks how settings are put together from two JSON files, one in the asset root and one in the
 * data directory, and how the typed getters answer when a value is absent or of the wrong type.
 * Files take effect at Settings::Reload, so each test writes or selects them first. A value given
 * to Settings::Set afterwards replaces the loaded one.
 */
#include "platform/services/Settings.h"

#include "platform/data/File.h"
#include "platform/services/ServiceTest.h"

namespace tc::test {
namespace {

using SettingsTest = ServiceTest;

TEST_F(SettingsTest, TheDataDirectoryFileOverridesTheDeployedOneKeyByKey) {
    File::WriteAllText(assets_ / "settings.json",
                       R"({"promotionServer": "https://deployed.example", "packageId": "com.deployed", "adFill": true})");
    // packageId is left out on purpose, so its deployed value must survive the merge.
    File::WriteAllText(data_ / "settings.json", R"({"promotionServer": "http://127.0.0.1:9", "adFill": "no"})");
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("promotionServer"), "http://127.0.0.1:9");
    EXPECT_EQ(Settings::GetString("packageId"), "com.deployed");
    EXPECT_TRUE(Settings::GetBool("adFill", true));  // a text where a bool belongs: the default
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"adFill\" has the wrong type"));
    EXPECT_EQ(Settings::GetNumber("adLoadSeconds", 1.5), 1.5);
    Settings::Set("packageId", "com.test");
    EXPECT_EQ(Settings::GetString("packageId"), "com.test");
}

TEST_F(SettingsTest, ABrokenFileIsNamedButItsTextNeverReachesTheLog) {
    File::WriteAllText(assets_ / "settings.json", R"({"promotionTokens": ["1|secretsecretsecret"], "packageId": "com.a"})");
    // The array is never closed, so parsing stops right beside the secret text, which a parser's
    // own error message may quote. The broken file is passed over and the deployed values stand.
    File::WriteAllText(data_ / "settings.json", R"({"promotionTokens": ["2|othersecret" )");
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("packageId"), "com.a");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "is not valid JSON"));
    for (auto& l : Log::Captured()) {
        EXPECT_EQ(l.msg.find("secret"), std::string::npos) << l.msg;
    }
}

TEST_F(SettingsTest, TheShippedSettingsHoldEveryKeyTheToolsRelyOn) {
    // Replaces the fixture's temporary asset root with the source tree's.
    Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "assets");
    Settings::Reload();
    for (const char* key : {"promotionServer", "appDetailsUrl", "packageId", "productName", "platform"})
        EXPECT_FALSE(Settings::GetString(key).empty()) << key;
    EXPECT_EQ(Settings::Get("promotionTokens").size(), 4u);
    EXPECT_TRUE(Settings::Get("relatedGames").is_object());
    EXPECT_TRUE(Settings::Get("networkReachable").is_boolean());
    EXPECT_EQ(Settings::GetString("consentTestDeviceId").size(), 32u);
}

}  // namespace
}  // namespace tc::test
