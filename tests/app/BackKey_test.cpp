#include "app/BackKey.h"

#include <gtest/gtest.h>

#include "app/TypeRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Animator.h"
#include "screens/MenuUI_Manager.h"
#include "support/EngineTest.h"

namespace tc {
namespace {

// The menu controller with the main menu screen and one screen over it on its
// back stack, and a settings panel that animates open and closed. No frame runs:
// the controller's start needs the whole menu scene.
class BackKeyTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterAllTypes();
        mainMenu = GameObject::Create("MainMenu");
        screen = GameObject::Create("LevelSelection");
        auto controllerObject = GameObject::Create("Controller");
        menu = controllerObject->AddComponent<MenuUI_Manager>();
        menu->temp = {mainMenu, screen};
        auto settings = GameObject::Create("Settings");
        panel = settings->AddComponent<Animator>();
        auto states = std::make_shared<AnimatorController>();
        auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"length": 0.25})"), "panel.clip.json");
        states->defaultState = "Closed";
        states->states["Open"] = {clip, 1, {}};
        states->states["Closed"] = {clip, 1, {}};
        panel->controller = states;
    }
    Ref<GameObject> mainMenu, screen;
    MenuUI_Manager* menu = nullptr;
    Animator* panel = nullptr;
};

TEST_F(BackKeyTest, ClosesTheOpenSettingsPanelBeforeAnyScreen) {
    panel->Play("Open");
    app::OnBackKey();
    EXPECT_EQ(panel->GetCurrentState(), "Closed");
    ASSERT_EQ(menu->temp.size(), 2u) << "the screen under the panel stays open";
    EXPECT_TRUE(screen->activeSelf());

    // With the panel closed the key is the back button again: the top screen goes.
    app::OnBackKey();
    EXPECT_EQ(menu->temp.size(), 1u);
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(BackKeyTest, APanelThatCannotCloseLeavesTheKeyToTheBackButton) {
    auto onlyOpen = std::make_shared<AnimatorController>(*panel->controller);
    onlyOpen->states.erase("Closed");
    panel->controller = onlyOpen;
    panel->Play("Open");
    app::OnBackKey();
    EXPECT_EQ(panel->GetCurrentState(), "Open");
    EXPECT_EQ(menu->temp.size(), 1u) << "the key went to the back button";
}

}  // namespace
}  // namespace tc
