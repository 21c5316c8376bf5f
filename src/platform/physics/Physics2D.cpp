/*
 * Finds the colliders under a point and ranks them. PhysicsWorld syncs and returns the hits, each
 * gets a key from its sorting order, z and id, and OverlapPoint takes the front of the sorted
 * list.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/core/Reflection.h"

namespace tc {
namespace {

// Reads the renderer's order through the registry: physics does not depend on the
// graphics classes.
std::optional<int> SortingOrderByRegistry(const GameObject& g) {
    // Each missing link, from the component to the field to an integer value, gives nullopt, which
    // the query ranks as order 0.
    Component* r = g.GetComponentByTypeName("SpriteRenderer");
    if (!r) return std::nullopt;
    const FieldInfo* f = r->type().FindField("sortingOrder");
    if (!f) return std::nullopt;
    nlohmann::json j = FieldToJson(*f, *r);
    if (!j.is_number_integer()) return std::nullopt;
    return j.get<int>();
}

}  // namespace

std::function<std::optional<int>(const GameObject&)> Physics2D::sortingOrderProvider = SortingOrderByRegistry;

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    std::vector<Collider2D*> hits = w->CollidersAt(world);
    using Key = std::tuple<long long, float, std::uint64_t>;
    std::vector<std::pair<Key, Collider2D*>> keyed;
    for (Collider2D* c : hits) {
        GameObject& g = c->gameObject();
        // The order is negated after widening to long long, since the lowest int has no int
        // negative. The complement reverses ids: of 5 and 9, ~9 is smaller, so the later collider
        // comes first.
        std::optional<int> order = sortingOrderProvider ? sortingOrderProvider(g) : std::nullopt;
        // Ascending keys put the topmost first.
        keyed.push_back({{-static_cast<long long>(order.value_or(0)), g.transform().position().z, ~c->id()}, c});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Collider2D*> r;
    for (auto& [k, c] : keyed) r.push_back(c);
    return r;
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
    auto all = OverlapPointAll(world);
    return all.empty() ? nullptr : all.front();
}

}  // namespace tc
