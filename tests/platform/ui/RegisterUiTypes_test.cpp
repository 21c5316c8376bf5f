/*
 * Builds a settings panel from JSON and checks that its widgets call methods on a probe component
 * named in the data. The data refers to the probe by id and to its methods by the names it
 * reflects, so the probe's type is registered before a panel is built. Taps and value changes then
 * travel through the loaded handlers into the probe's lists, which the tests read. Bad data has to
 * fail while the object is being built.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/data/SceneLoader.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

// Records each call by kind, so a test can tell which handler ran, in what order and with what
// argument.
class SettingsProbe : public Component {
public:
    std::vector<int> hits;
    std::vector<float> volumes;
    std::vector<std::pair<Slider*, float>> slid;
    void Hit(int v) { hits.push_back(v); }
    void Volume(float v) { volumes.push_back(v); }
    // Snaps as a sound setting does: the handler changes the slider it was given.
    void Slide(Slider& s) {
        // Recorded before the snap, because set_value calls this handler again from inside.
        // Recording afterwards would put the nested call first and lose the value that caused it.
        slid.emplace_back(&s, s.value());
        // The nested call sees exactly 1 and stops here, so the recursion is one level deep.
        if (s.value() < 1) s.set_value(1);
    }
    static void Reflect(TypeBuilder<SettingsProbe>& t) {
        // The data finds handlers by these strings, so they must match the "method" entries in the
        // JSON.
        t.method("Hit", &SettingsProbe::Hit).method("Volume", &SettingsProbe::Volume).method("Slide", &SettingsProbe::Slide);
    }
};

nlohmann::json Panel(nlohmann::json sliderFields, nlohmann::json extra = nlohmann::json::array()) {
    nlohmann::json slider = {{"type", "Slider"}, {"onValueChanged", {{{"target", "#probe"}, {"method", "Volume"}}}}};
    // Replaces whole keys: an onValueChanged passed in takes the place of the Volume handler
    // instead of joining it.
    slider.update(sliderFields);
    nlohmann::json children = {
        {{"name", "Probe"}, {"id", "probe"}, {"components", {{{"type", "SettingsProbe"}}}}},
        {{"name", "Play"},
         {"rect", {{"anchoredPosition", {0, 200}}, {"sizeDelta", {300, 120}}}},
         {"components",
          {{{"type", "Image"}, {"color", {1, 0, 0, 1}}},
           {{"type", "Button"}, {"onClick", {{{"target", "#probe"}, {"method", "Hit"}, {"arg", 7}}}}}}}},
        {{"name", "Volume"},
         {"rect", {{"position", {0, -200, 0}}, {"sizeDelta", {600, 60}}}},
         {"components", {{{"type", "Image"}}, slider}}},
    };
    for (auto& e : extra) children.push_back(e);
    return {{"name", "Settings"},
            {"rect", nlohmann::json::object()},
            {"components", {{{"type", "Canvas"}, {"sortingOrder", 3}}, {{"type", "CanvasScaler"}}}},
            {"children", children}};
}

class RegisterUiTypesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Comes before any Load, since the panel's data names this component type.
        Registry::AddComponent<SettingsProbe>("SettingsProbe");
    }
    GameObject* Load(const nlohmann::json& j) {
        return GameObject::Attach(SceneLoader::BuildObject(j, "UI/Settings.json"), engine->activeScene()).get();
    }
};

TEST_F(RegisterUiTypesTest, PanelFromDataClicksAndReportsValues) {
    GameObject* root = Load(Panel({{"maxValue", 10}, {"value", 4}}));
    auto* probe = root->GetComponentInChildren<SettingsProbe>();
    auto* slider = root->GetComponentInChildren<Slider>();
    Frames(1);
    // Play is anchored 200 above the centre; the frame before has laid it out so that the tap can
    // find it.
    Tap(kCentre + Vector2{0, 200});
    EXPECT_EQ(probe->hits, std::vector<int>{7});
    slider->set_value(8);
    // Only the 8 is reported: loading the starting value 4 did not call the handler.
    EXPECT_EQ(probe->volumes, std::vector<float>{8});
    EXPECT_EQ(slider->transform().localPosition().y, -200) << "a rect's position is its anchored position";
}

TEST_F(RegisterUiTypesTest, ValueHandlerTakingASliderGetsTheSliderFromData) {
    GameObject* root = Load(Panel({{"maxValue", 10}, {"value", 4}, {"onValueChanged", {{{"target", "#probe"}, {"method", "Slide"}}}}}));
    auto* probe = root->GetComponentInChildren<SettingsProbe>();
    auto* slider = root->GetComponentInChildren<Slider>();
    slider->set_value(0.5f);
    ASSERT_EQ(probe->slid.size(), 2u) << "the snap back to 1 is a change of its own";
    EXPECT_EQ(probe->slid[0], std::make_pair(slider, 0.5f));
    EXPECT_EQ(probe->slid[1], std::make_pair(slider, 1.0f));
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // The handler given here replaced the default one, so Volume must not have been called.
    EXPECT_TRUE(probe->volumes.empty());
    const nlohmann::json saved = SceneLoader::Save(slider->gameObject());
    for (auto& c : saved["components"])
        if (c["type"] == "Slider") {
            // The data gave no argument, so saving must not write one, even though the handler
            // received the slider when it ran.
            EXPECT_FALSE(c["onValueChanged"][0].contains("arg")) << c;
        }
}

TEST_F(RegisterUiTypesTest, BadWidgetDataIsRejectedAtLoad) {
    // Each panel breaks one rule, and the fragment is the field or method name the error text must
    // contain.
    struct Case {
        const char* what;
        nlohmann::json panel;
        const char* fragment;
    } cases[] = {
        {"slider minimum above maximum", Panel({{"minValue", 5}, {"maxValue", 1}}), "minValue"},
        {"scroll view without content",
         Panel(nlohmann::json::object(), {{{"name", "List"}, {"rect", nlohmann::json::object()},
                                           {"components", {{{"type", "ScrollRect"}}}}}}),
         "content"},
        {"value handler that takes no float",
         Panel({{"onValueChanged", {{{"target", "#probe"}, {"method", "Hit"}, {"arg", "text"}}}}}), "Hit"},
    };
    for (const Case& c : cases) {
        try {
            // The object is built but not attached to a scene, so the error has to come from the
            // build itself.
            SceneLoader::BuildObject(c.panel, "UI/Settings.json");
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace tc::test
