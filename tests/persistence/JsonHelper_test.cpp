/*
 * Checks that JsonHelper wraps an array in an object under "Items" and unwraps it again, for plain
 * numbers and whole records. A missing member gives an empty list, while a bare array throws.
 */
#include "persistence/JsonHelper.h"

#include <gtest/gtest.h>

#include "persistence/PersistenceTypes.h"
#include "persistence/SaveData.h"
#include "platform/base/EngineError.h"

namespace tc {
namespace {

TEST(JsonHelperTest, ArraysTravelAsTheItemsMemberOfOneObject) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{3, 1, 2}), R"({"Items":[3,1,2]})");
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Items": [4, 5]})"), (std::vector<int>{4, 5}));
    EXPECT_TRUE(JsonHelper::FromJson<int>(R"({"Other": 1})").empty());
    EXPECT_THROW(JsonHelper::FromJson<int>("[4, 5]"), EngineError);
}

TEST(JsonHelperTest, RecordsRoundTrip) {
    // This test has no fixture to register the types, and SaveData needs its registration before
    // it can be converted.
    RegisterPersistenceTypes();
    SaveData a, b;
    a.totalCoins = 620;
    b.DR_LastClaimTime = "2026-12-23T08:30:00.0000000+01:00";
    const auto back = JsonHelper::FromJson<SaveData>(JsonHelper::ToJson(std::vector<SaveData>{a, b}));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].totalCoins, 620);
    EXPECT_EQ(back[1].DR_LastClaimTime, b.DR_LastClaimTime);
}

}  // namespace
}  // namespace tc
