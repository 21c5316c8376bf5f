/*
 * Checks that the graphics components can be described in a JSON template and come out of
 * Instantiate with those values. Parse turns a literal into a Template under a made-up file name,
 * while the sprites and controllers it mentions come from the graphics fixtures. Broken data must
 * be refused while the template is parsed, before an object is made from it.
 */
#include "platform/graphics/GraphicsTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/SceneLoader.h"
#include "platform/data/Template.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/GraphicsTest.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/WorldText.h"

namespace tc {
namespace {

using ::testing::HasSubstr;

class GraphicsTypesTest : public test::GraphicsTest {
protected:
    static std::shared_ptr<Template> Parse(const char* json) {
        return Template::FromJson(SceneLoader::Parse(json, "Levels/Gfx.json"), "Levels/Gfx.json");
    }
};

TEST_F(GraphicsTypesTest, ComponentsLoadFromTemplates) {
    // The literal covers asset references, an enum given by name, a nested settings object and the
    // enabled flag that components share.
    auto t = Parse(R"({"name": "Patient", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/tile.sprite.json", "sortingOrder": 100, "flipX": true, "enabled": false},
        {"type": "WorldText", "text": "36", "alignment": "Right", "fontSize": 0.3},
        {"type": "ParticleSystem", "playOnAwake": false, "emission": {"enabled": false, "burstCount": 4}},
        {"type": "Animator", "controller": "anim/patient.controller.json"}],
        "children": [{"name": "Arm"}]})");
    auto obj = Instantiate(*t);
    auto* r = obj->GetComponent<SpriteRenderer>();
    EXPECT_EQ(r->sprite->path, "sprites/tile.sprite.json");
    EXPECT_EQ(r->sortingOrder, 100);
    EXPECT_TRUE(r->flipX);
    EXPECT_FALSE(r->enabled());
    EXPECT_EQ(obj->GetComponent<WorldText>()->alignment, TextAlignment::Right);
    auto* ps = obj->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->emission.enabled);
    EXPECT_EQ(ps->emission.burstCount, 4);
    // No frame has run yet, so the default state must already be entered during Instantiate.
    EXPECT_EQ(obj->GetComponent<Animator>()->GetCurrentState(), "Bob");
}

TEST_F(GraphicsTypesTest, TemplatesWithBrokenGraphicsDataAreRefused) {
    struct Case {
        const char* json;
        const char* message;
    };
    // In turn: a controller whose default state is missing, a missing sprite, an unknown
    // alignment, a zero duration, a missing font and a font path that climbs out of the root. The
    // text beside each is the part of the message that identifies the fault.
    const Case cases[] = {
        {R"({"name": "P", "components": [{"type": "Animator", "controller": "anim/nodefault.controller.json"}]})", "'Run'"},
        {R"({"name": "P", "components": [{"type": "SpriteRenderer", "sprite": "sprites/none.svg"}]})", "none.svg"},
        {R"({"name": "P", "components": [{"type": "WorldText", "alignment": "Justified"}]})", "Justified"},
        {R"({"name": "P", "components": [{"type": "ParticleSystem", "duration": 0}]})", "duration"},
        {R"({"name": "P", "components": [{"type": "WorldText", "font": "fonts/Gone.ttf"}]})",
         "$.components[0].font: no font file 'fonts/Gone.ttf' under the resource root"},
        {R"({"name": "P", "components": [{"type": "WorldText", "font": "../fonts/DejaVuSans.ttf"}]})", "leaves the resource root"},
    };
    for (const Case& c : cases) {
        try {
            // Only parsing is attempted; a fault that surfaced no earlier than Instantiate would
            // count as loaded.
            Parse(c.json);
            ADD_FAILURE() << "loaded " << c.json;
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace tc
