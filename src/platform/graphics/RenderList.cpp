/*
 * Flattens the loaded scenes into one list of things to draw. Collect sends the root objects
 * through Walk, which passes live, enabled components to the Add function for their kind; those
 * append filled items, or nothing where the result would be invisible. Items are appended in scene
 * order, and the final sort relies on that for equal orders.
 */
#include "platform/graphics/RenderList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpriteRenderer.h"

namespace tc {
namespace {

void AddSprite(RenderList& out, const SpriteRenderer& r) {
    if (!r.sprite || r.color.a <= 0) return;
    RenderItem it;
    it.kind = RenderKind::Sprite;
    it.sortingOrder = r.sortingOrder;
    it.source = &r;
    auto c = r.WorldCorners();
    for (int i = 0; i < 4; ++i) it.corners[i] = c[i];
    it.color = r.color;
    // The item shares ownership of the sprite, which the texturePath view below needs to stay
    // valid.
    it.sprite = r.sprite;
    it.texturePath = r.sprite->texturePath();
    it.region = r.sprite->rect();
    it.flipX = r.flipX;
    it.flipY = r.flipY;
    out.items.push_back(std::move(it));
}

void AddParticles(RenderList& out, const ParticleSystem& ps) {
    for (const Particle& p : ps.particles()) {
        Color c = ps.ColorOf(p);
        if (c.a <= 0 || p.size <= 0) continue;
        RenderItem it;
        it.kind = RenderKind::Particle;
        it.sortingOrder = ps.sortingOrder;
        it.source = &ps;
        // The square stays parallel to the axes whatever the emitter's rotation: size 0.5 at (1,
        // 2) spans x 0.75 to 1.25 and y 1.75 to 2.25.
        float h = p.size / 2;
        Vector2 o = p.position;
        it.corners = {Vector2{o.x - h, o.y - h}, Vector2{o.x + h, o.y - h}, Vector2{o.x + h, o.y + h},
                      Vector2{o.x - h, o.y + h}};
        it.color = c;
        if (ps.sprite) {
            it.sprite = ps.sprite;
            it.texturePath = ps.sprite->texturePath();
            it.region = ps.sprite->rect();
        }
        out.items.push_back(std::move(it));
    }
}

void AddText(RenderList& out, const WorldText& t) {
    if (t.text.empty() || t.color.a <= 0) return;
    const Transform& tr = t.transform();
    RenderItem it;
    it.kind = RenderKind::Text;
    it.sortingOrder = t.sortingOrder;
    it.source = &t;
    it.color = t.color;
    it.text = t.text;
    it.position = tr.position();
    it.rotation = tr.eulerAngles().z;
    // Only the vertical scale counts, without its sign: fontSize 2 under a y scale of -1.5 gives
    // 3.
    it.fontSize = t.fontSize * std::fabs(tr.lossyScale().y);
    it.alignment = t.alignment;
    it.font = t.font;
    out.items.push_back(std::move(it));
}

void Walk(RenderList& out, const GameObject& obj) {
    // Returning before the children are visited hides the whole subtree, while a disabled
    // component below hides only itself.
    if (!obj.activeInHierarchy() || obj.destroyed()) return;
    for (const auto& c : obj.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (auto* r = c->As<const SpriteRenderer>()) AddSprite(out, *r);
        else if (auto* ps = c->As<const ParticleSystem>()) AddParticles(out, *ps);
        else if (auto* t = c->As<const WorldText>()) AddText(out, *t);
    }
    for (const auto& ch : obj.children()) Walk(out, *ch);
}

}  // namespace

// Both scenes share one list before sorting, so a kept object with a lower sortingOrder is drawn
// behind the active scene's objects.
RenderList RenderList::Collect() {
    RenderList out;
    Engine& e = Engine::Current();
    for (Scene* s : {&e.activeScene(), &e.keptScene()})
        for (const auto& root : s->roots()) Walk(out, *root);
    // Stable: equal orders keep scene order.
    std::stable_sort(out.items.begin(), out.items.end(),
                     [](const RenderItem& a, const RenderItem& b) { return a.sortingOrder < b.sortingOrder; });
    return out;
}

}  // namespace tc
