/*
 * Sends pointer events through the UI and checks which button, if any, takes the click and which
 * tint it shows. A click calls a method by name on a probe component, which records the argument;
 * the recorded numbers therefore tell both which button fired and how often. A frame is stepped
 * between press, move and release so that the UI handles each of them separately.
 */
#include "platform/ui/Button.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

class ClickProbe : public Component {
public:
    std::vector<int> hits;
    void Hit(int level) { hits.push_back(level); }
    static void Reflect(TypeBuilder<ClickProbe>& t) { t.method("Hit", &ClickProbe::Hit); }
};

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Makes Hit reachable by name through Reflect; the buttons' click events identify the
        // method only by that string.
        Registry::AddComponent<ClickProbe>("ClickProbe");
        probeObj = GameObject::Create("Probe").get();
        probe = probeObj->AddComponent<ClickProbe>();
    }
    // A 300 x 120 button at the centre of a canvas; the click calls Probe.Hit(arg).
    Button* MakeButton(GameObject* canvas, const std::string& name, int arg) {
        GameObject* b = MakeRect(canvas, name, {0, 0}, {300, 120});
        b->AddComponent<Image>();
        auto* button = b->AddComponent<Button>();
        button->onClick.calls.push_back(EventCall{Ref<GameObject>(probeObj), "", "Hit", arg});
        return button;
    }
    GameObject* probeObj = nullptr;
    ClickProbe* probe = nullptr;
};

TEST_F(ButtonTest, ClickCallsTheMethodByNameWithItsArgument) {
    MakeButton(MakeCanvas("Menu"), "Level3", 3);
    Tap(kCentre);
    EXPECT_EQ(probe->hits, std::vector<int>{3});
}

TEST_F(ButtonTest, ChildGraphicCountsForTheButton) {
    Button* b = MakeButton(MakeCanvas("Menu"), "Play", 1);
    // The button's own image no longer catches the pointer, so the tap can only land on the label,
    // and the click has to pass from there to the parent.
    b->GetComponent<Image>()->raycastTarget = false;
    GameObject* label = MakeRect(&b->gameObject(), "Label", {0, 0}, {200, 80});
    label->AddComponent<Text>()->text = "Play";
    Tap(kCentre);
    EXPECT_EQ(probe->hits, std::vector<int>{1});
}

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    MakeButton(MakeCanvas("Menu"), "Play", 1);
    Input::PointerDown(kCentre);
    Frames(1);
    // (100, 100) lies outside the button, which covers x 390 to 690 and y 900 to 1020. The first
    // pair presses on it and releases outside, the second does the reverse, and neither may count
    // as a click.
    Input::PointerUp({100, 100});
    Frames(1);
    Input::PointerDown({100, 100});
    Frames(1);
    Input::PointerUp(kCentre);
    Frames(1);
    EXPECT_TRUE(probe->hits.empty());
}

TEST_F(ButtonTest, ClickOnCoveredButtonGoesToTheHigherCanvas) {
    // The lower canvas is made last: sorting order, not creation, decides.
    GameObject* high = MakeCanvas("Popup", 5);
    GameObject* low = MakeCanvas("Menu", 0);
    MakeButton(low, "Below", 1);
    // Both buttons cover the same area, so the recorded argument alone tells which one was hit.
    MakeButton(high, "Above", 2);
    Tap(kCentre);
    EXPECT_EQ(probe->hits, std::vector<int>{2});
}

TEST_F(ButtonTest, NonInteractableButtonIgnoresTheClickAndShowsDisabled) {
    GameObject* canvas = MakeCanvas("Menu");
    MakeButton(canvas, "Below", 1);
    Button* locked = MakeButton(canvas, "Locked", 2);  // drawn last: on top
    locked->interactable = false;
    Tap(kCentre);
    EXPECT_TRUE(probe->hits.empty()) << "the press stays with the locked button, nothing below gets it";
    EXPECT_EQ(locked->GetComponent<Image>()->tint(), locked->colors.disabledColor);
}

TEST_F(ButtonTest, PressedTintWhileHeldOverIt) {
    Button* b = MakeButton(MakeCanvas("Menu"), "Play", 1);
    Image* img = b->GetComponent<Image>();
    Input::PointerDown(kCentre);
    Frames(1);
    EXPECT_EQ(img->tint(), b->colors.pressedColor);
    // The pointer is still held down, yet leaving the button is enough to drop the pressed tint.
    Input::PointerMove({100, 100});
    Frames(1);
    EXPECT_EQ(img->tint(), b->colors.normalColor);
    Input::PointerUp({100, 100});
    Frames(1);
    EXPECT_EQ(img->tint(), b->colors.normalColor);
}

}  // namespace
}  // namespace tc::test
