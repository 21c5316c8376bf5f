/*
 * Calls the shop's video reward three times with no frame between, and checks that each call adds
 * 500 to the saved coins at once; both coin labels then read 120 + 3 * 500 = 1620.
 */
#include "persistence/ShopManager.h"

#include "persistence/MenuScene.h"

namespace tc {
namespace {

class ShopManagerTest : public test::MenuScene {};

TEST_F(ShopManagerTest, OfflineEachVideoPressPaysFiveHundredAtOnceAndSaysNothing) {
    StartServices({{"SaveData", {{"totalCoins", 120}}}});
    OpenMenu();
    Ref<GameObject> shop = Make({{"name", "Shop"}, {"components", {{{"type", "ShopManager"}}}}}, "UI/Shop.json");
    Frames(1);
    for (int press = 1; press <= 3; ++press) {
        shop->GetComponent<ShopManager>()->WatchAdGetCoins();
        EXPECT_EQ(Record().totalCoins, 120 + 500 * press);
    }
    EXPECT_EQ(CoinLabel(), "1620");
    EXPECT_EQ(Menu().totalCoins_text.at(1)->text, "1620");
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace tc
