/*
 * Builds a menu screen from JSON twice, with only the fourth of five saved marks differing, and
 * checks after one frame that the component's claimed flag equals that mark and its manager
 * reference is the object Data() returns.
 */
#include "persistence/MenuScreen_Handler.h"

#include "persistence/MenuScene.h"

namespace tc {
namespace {

class MenuScreenHandlerTest : public test::MenuScene {};

TEST_F(MenuScreenHandlerTest, TakesTheFourthPlayTimeMark) {
    for (bool fourth : {false, true}) {
        Fresh();
        StartServices({{"playTimeRewardCollected", {true, true, false, fourth, false}}});
        Ref<GameObject> menu = Make({{"name", "Menu"}, {"components", {{{"type", "MenuScreen_Handler"}}}}});
        Frames(1);
        EXPECT_EQ(menu->GetComponent<MenuScreen_Handler>()->isRewardClaimed, fourth);
        EXPECT_EQ(menu->GetComponent<MenuScreen_Handler>()->general_Manager.get(), &Data());
    }
}

}  // namespace
}  // namespace tc
