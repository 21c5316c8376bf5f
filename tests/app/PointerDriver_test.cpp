// The automation's pointer does only what a finger could, seen through script lines
// (a refused line is a ScriptError: exit code 2) over a small world and canvas.
#include "app/PointerDriver.h"

#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiTypes.h"

namespace tc::test {
namespace {

// Builds a small scene of sprites, bare colliders and canvas images, several of them with one
// reason each to refuse a press, then points at them by script line or directly. SetUp lays the
// scene out anew for each test, with Pictured for world objects and Rect for canvas ones. Line
// runs a script line through the ScriptRunner and hands a refusal back as text to compare. The
// timing test drives a PointerDriver itself and reads the engine's unscaled clock around each
// gesture.
class PointerDriverTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterGraphicsTypes();
        RegisterUiTypes();
        sprite_ = Sprite::Create("sprites/dot.png", {ImageFormat::Png, 100, 100}, {0, 0, 100, 100});
        // The camera shows x -2.8 .. 2.8, y -5 .. 5.
        Pictured("Patient", {0, 2});
        Pictured("FarAway", {9, 0});
        Pictured("Asleep", {0, -1})->SetActive(false);
        // Ghost is active, in view and clear of the canvas images (at 192 pixels per unit it sits
        // at -288, -576, above Sheet's top edge at -700), so its alpha of 0 is the one thing left
        // to refuse it.
        Pictured("Ghost", {-1.5f, -3})->GetComponent<SpriteRenderer>()->color.a = 0;
        Pictured("UnderPanel", {1.5f, -3});
        Box("Target", {-2, 4});  // a bare collider: no picture, a drop target still
        Box("Shelf", {2, 4});
        // Same place as Shelf with a higher sorting order, so a drop on Shelf meets Lid first.
        Pictured("Lid", {2, 4})->GetComponent<SpriteRenderer>()->sortingOrder = 5;

        GameObject* hud = Rect(nullptr, "Hud", {0, 0}, {0, 0});
        hud->AddComponent<Canvas>();
        // Lower right quarter of the screen, over UnderPanel at world (1.5, -3).
        Rect(hud, "Panel", {270, -480}, {540, 960})->AddComponent<Image>();
        Rect(hud, "Button", {-270, -800}, {300, 120})->AddComponent<Image>();
        // Same centre as Button but larger and added after it, so it hides Button whole: 400 x 200
        // over 300 x 120.
        Rect(hud, "Sheet", {-270, -800}, {400, 200})->AddComponent<Image>();
        Frames(1);
    }

    GameObject* Pictured(const std::string& name, Vector2 at) {
        GameObject& g = Box(name, at);
        g.AddComponent<SpriteRenderer>()->sprite = sprite_;
        return &g;
    }
    // The RectTransform is made first and handed to the detached object, so size and position are
    // set before it joins the scene. A null parent makes it a root, as "/Hud" needs.
    GameObject* Rect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
        auto rt = std::make_shared<RectTransform>();
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(pos);
        return GameObject::Attach(GameObject::CreateDetached(name, rt), engine->activeScene(),
                                  parent ? &parent->transform() : nullptr)
            .get();
    }
    // The ScriptError of the line, or "" when it ran.
    std::string Line(const std::string& line) {
        app::ScriptHooks hooks;
        hooks.frame = [this] { Frames(1); };
        // A new runner per call makes the line number 1 of a script named "t", hence the "t:1:" in
        // the expected messages.
        app::ScriptRunner runner(*engine, 1.0 / 60, hooks);
        try {
            runner.RunLines({line}, "t");
        } catch (const app::ScriptError& e) {
            return e.what();
        }
        return "";
    }

    std::shared_ptr<Sprite> sprite_;
};

TEST_F(PointerDriverTest, APressAFingerCouldNotMakeFailsTheLineNamingTheObjectAndWhy) {
    struct Case {
        const char* line;
        const char* says;  // "" : the line runs
    };
    for (const Case& c : {
             Case{"tap @/Patient", ""},
             Case{"tap @/FarAway", "t:1: tap /FarAway: outside the view"},
             Case{"tap @/Asleep", "t:1: tap /Asleep: inactive"},
             Case{"tap @/Ghost", "t:1: tap /Ghost: not drawn"},
             Case{"tap @/UnderPanel", "t:1: tap /UnderPanel: covered by /Hud/Panel"},
             Case{"tap @/Hud/Button", "t:1: tap /Hud/Button: covered by /Hud/Sheet"},
             Case{"tap @/Hud/Sheet", ""},
             Case{"drag @/Patient @/Target", ""},
             Case{"drag @/Patient @/Shelf", "t:1: drop on /Shelf: covered by /Lid"},
             Case{"drag @/Patient @/FarAway", "t:1: drop on /FarAway: outside the view"},
             Case{"drag @/Patient @/UnderPanel", "t:1: drop on /UnderPanel: covered by /Hud/Panel"},
             Case{"drag @/Ghost @/Target", "t:1: drag /Ghost: not drawn"},
         }) {
        std::string err = Line(c.line);
        // An empty text needs its own branch: find("") succeeds in any string, so a line that
        // wrongly failed would pass the check below.
        if (*c.says == '\0')
            EXPECT_EQ(err, "") << c.line;
        else
            EXPECT_NE(err.find(c.says), std::string::npos) << c.line << ": " << err;
    }
    EXPECT_NE(Line("tap @/Asleep").find("inactive"), std::string::npos);
}

TEST_F(PointerDriverTest, ARefusedPressReachesNothingAndATapReachesTheTopmostObject) {
    GameObject& under = *GameObject::Find("/UnderPanel");
    GameObject& patient = *GameObject::Find("/Patient");
    Line("tap @/UnderPanel");
    EXPECT_TRUE(Log(under).empty());
    EXPECT_EQ(Line("tap @/Patient"), "");
    // The whole log is compared, so an extra event or a second press would fail too.
    EXPECT_EQ(Log(patient), (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerDriverTest, ADragLastsAsLongAsAFingerTakesAtItsSpeed) {
    GameObject& patient = *GameObject::Find("/Patient");
    GameObject& target = *GameObject::Find("/Target");
    app::PointerDriver pointer(*engine, [this] { Frames(1); });
    const double from = engine->unscaledTime();
    pointer.dragSpeed = 500;  // reference pixels per second; the screen is the reference here
    pointer.Drag(patient, target);
    const Vector2 a = pointer.Aim(patient), b = pointer.Aim(target);
    // Patient to Target is 2 units across and 2 up, about 543 pixels centre to centre, so near
    // 1.09 s at 500 a second, plus the settling frames and two more.
    const double expected = Vector2::Distance(a, b) / 500 + (app::PointerDriver::kSettleFrames + 2) / 60.0;
    EXPECT_NEAR(engine->unscaledTime() - from, expected, 2.0 / 60);
    // Set only after the drag, whose expected time has no term for a reaction.
    pointer.reaction = 0.5;
    const double before = engine->unscaledTime();
    pointer.Tap(patient);
    // 0.5 s is 30 frames, plus two for the tap: 32, and the tolerance lets 31 to 33 pass.
    EXPECT_NEAR(engine->unscaledTime() - before, 0.5 + 2.0 / 60, 1.5 / 60);
}

}  // namespace
}  // namespace tc::test
