/*
 * Checks which renderers end up in a RenderList, in what order, and with what data. Objects are
 * built in a fresh test scene, then RenderList::Collect() is called with no arguments and gathers
 * them from that scene. The first test reduces the list to object names to compare order, and the
 * second reads item fields directly.
 */
#include "platform/graphics/RenderList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/graphics/GraphicsTest.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/WorldText.h"

namespace tc {
namespace {

class RenderListTest : public test::GraphicsTest {
protected:
    // The returned Ref lets a test go on changing the object. Calls that drop it still leave the
    // object in the scene, as the expected "floorChild" shows.
    Ref<GameObject> MakeSprite(const std::string& name, int order, GameObject* parent = nullptr) {
        auto obj = GameObject::Create(name);
        // Passing false keeps the local pose, so the child takes on its parent's scale and
        // rotation.
        if (parent) obj->transform().SetParent(&parent->transform(), false);
        auto* r = obj->AddComponent<SpriteRenderer>();
        r->sprite = Assets::Load<tc::Sprite>("sprites/tiny.svg");
        r->sortingOrder = order;
        return obj;
    }
    // Gives one name per item, not per object, so a source with two items appears twice in a row.
    static std::vector<std::string> Names(const RenderList& list) {
        std::vector<std::string> n;
        for (auto& it : list.items) n.push_back(it.source->gameObject().name());
        return n;
    }
};

TEST_F(RenderListTest, OrdersBySortingOrderThenSceneOrder) {
    auto back = MakeSprite("back", 5);
    auto floor = MakeSprite("floor", 0);
    MakeSprite("floorChild", 0, floor.get());
    // These three use order -1, so any of them that slipped into the list would show up at its
    // very front.
    MakeSprite("hidden", -1)->SetActive(false);
    MakeSprite("disabled", -1)->GetComponent<SpriteRenderer>()->set_enabled(false);
    MakeSprite("clear", -1)->GetComponent<SpriteRenderer>()->color.a = 0;
    auto kept = MakeSprite("kept", 0);
    KeepAcrossLoads(*kept);
    auto label = GameObject::Create("label");
    auto* t = label->AddComponent<WorldText>();
    t->text = "36";
    t->sortingOrder = 5;
    auto sparks = GameObject::Create("sparks");
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->sortingOrder = 1;
    ps->Emit(2);
    auto front = MakeSprite("front", 0);
    front->transform().SetAsFirstSibling();  // scene order, not creation order

    // Order 0 comes first in scene order, with the child right after its parent and the kept
    // object after the scene's own. Then come the two particles at order 1, then "back" and
    // "label", which tie at 5 and keep scene order.
    EXPECT_EQ(Names(RenderList::Collect()),
              (std::vector<std::string>{"front", "floor", "floorChild", "kept", "sparks", "sparks", "back", "label"}));
}

TEST_F(RenderListTest, ItemsCarryWhatTheRendererNeeds) {
    auto parent = GameObject::Create("probe");
    parent->transform().set_localScale({2, 2, 1});
    parent->transform().set_localEulerAngles({0, 0, 90});
    auto tile = MakeSprite("tile", 3, parent.get());
    auto* r = tile->GetComponent<SpriteRenderer>();
    r->sprite = Assets::Load<tc::Sprite>("sprites/tile.sprite.json");
    r->color = {1, 0, 0, 0.5f};
    auto* t = parent->AddComponent<WorldText>();
    t->text = "98";
    t->fontSize = 0.25f;
    t->alignment = TextAlignment::Left;

    auto list = RenderList::Collect();
    ASSERT_EQ(list.items.size(), 2u);
    const RenderItem& text = list.items[0];
    EXPECT_EQ(text.kind, RenderKind::Text);
    EXPECT_EQ(text.text, "98");
    // The component's 0.25 is multiplied by the object's scale of 2.
    EXPECT_FLOAT_EQ(text.fontSize, 0.5f);
    EXPECT_NEAR(text.rotation, 90, 1e-3f);
    EXPECT_EQ(text.alignment, TextAlignment::Left);

    const RenderItem& quad = list.items[1];
    EXPECT_EQ(quad.kind, RenderKind::Sprite);
    EXPECT_EQ(quad.texturePath, "sprites/tiny.png");
    EXPECT_EQ(quad.region.x, 1);
    EXPECT_EQ(quad.region.width, 2);
    EXPECT_EQ(quad.color, (Color{1, 0, 0, 0.5f}));
    // 1 x 1 with its pivot at the bottom-left, scaled by 2 and turned a quarter.
    const Vector2 expected[4] = {{0, 0}, {0, 2}, {-2, 2}, {-2, 0}};
    // Corners run counter-clockwise from the bottom-left. Local (1, 0) scales to (2, 0) and turns
    // to (0, 2), and (1, 1) becomes (2, 2) and then (-2, 2).
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad.corners[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(quad.corners[i].y, expected[i].y, 1e-5f) << i;
    }
}

}  // namespace
}  // namespace tc
