/*
 * Sends pointer presses through Input and checks where a tapped object delivers its id. The
 * isSelectionPanel flag chooses between the item judge and the panel, and a halted game must block
 * both routes. Make has to come first, because it creates the GameManager whose halt flag the
 * tests then set and places the tappable object under the centre of the screen.
 */
#include "substeps/Sprite_Click_Check.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "level/GameManager.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "substeps/PressCorrectItem.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

// A tappable sprite at the centre of the view that forwards id 4, either to the
// PressCorrectItem "Sub" (which expects 4 first) or to the SelectionPanel "Panel".
class SpriteClickCheckTest : public test::SubstepScene {
protected:
    void Make(bool toPanel) {
        UseControllers();
        // Fixes the pixel size that the tap coordinates rely on: (540, 960) is the middle of this
        // screen.
        Screen::Set(1080, 1920);
        json objects = Controllers();
        objects.push_back({{"name", "Item"}, {"id", "item"}, {"components", {{{"type", "SpriteRenderer"}}}}});
        // Starts inactive, so finding it active later is the sign that the panel took a choice.
        objects.push_back({{"name", "Choice"}, {"id", "choice"}, {"active", false}});
        // Five slots leave room for id 4 whether counted from 0 or 1. They share one object, so a
        // single check covers the panel.
        objects.push_back({{"name", "Panel"},
                           {"id", "panel"},
                           {"active", false},
                           {"components", {{{"type", "SelectionPanel"}, {"_parent", "#step"},
                                            {"itemList", {"#choice", "#choice", "#choice", "#choice", "#choice"}}}}}});
        objects.push_back({{"name", "Tappable"},
                           {"components",
                            {{{"type", "BoxCollider2D"}, {"size", {1, 1}}},
                             {{"type", "Sprite_Click_Check"}, {"id", 4}, {"isSelectionPanel", toPanel},
                              {"PressCorrectItemManager", "#sub"}, {"selectionManager", "#panel"}}}}});
        Build(Level({{"type", "PressCorrectItem"}, {"answer_indicator", "#item"}, {"itemsOnDisplay", {{{"item_Sprite", "#item"}, {"item_Id", 4}}}}},
                    objects));
        // The judge is activated in the panel cases too, so a count of 0 there means that no
        // answer reached it.
        Start();
        Frames(1);
    }
    void TapCentre() {
        // Press and release each get a frame of their own, so the engine steps once with the
        // pointer down and once with it up.
        Input::PointerDown({540, 960});
        Frames(1);
        Input::PointerUp({540, 960});
        Frames(1);
    }
};

TEST_F(SpriteClickCheckTest, APressForwardsItsIdUnlessPlayIsHalted) {
    struct Case {
        const char* what;
        bool toPanel, halted;
        int answered;  // PressCorrectItem.stepsCompleted afterwards
        bool chosen;   // the panel's choice 4 was taken
    };
    for (const Case& c : {Case{"to the item judge", false, false, 1, false}, Case{"to the panel", true, false, 0, true},
                          Case{"while halted", false, true, 0, false}, Case{"while halted, panel", true, true, 0, false}}) {
        SCOPED_TRACE(c.what);
        Make(c.toPanel);
        // Set after Make, since every Make replaces the scene and its GameManager.
        GameManager::Instance->IsGamePlayHalted = c.halted;
        TapCentre();
        // Both receivers are checked in each case, so an id sent to the wrong one, or to both,
        // fails.
        EXPECT_EQ(Get<PressCorrectItem>("Sub").stepsCompleted, c.answered);
        EXPECT_EQ(Obj("Choice").activeSelf(), c.chosen);
    }
}

TEST_F(SpriteClickCheckTest, APressOffTheColliderDoesNothing) {
    Make(false);
    GameManager::Instance->IsGamePlayHalted = false;
    // The view is 10 units high, so one unit is 192 pixels and the collider reaches 96 pixels from
    // the centre. This press is 440 pixels off sideways and 860 vertically.
    Input::PointerDown({100, 100});
    Frames(1);
    Input::PointerUp({100, 100});
    Frames(1);
    EXPECT_EQ(Get<PressCorrectItem>("Sub").stepsCompleted, 0);
}

}  // namespace
}  // namespace tc
