#pragma once
// Internal: the Box2D world of one engine. One b2Body per object with colliders,
// one fixture per collider. Box2D moves dynamic bodies; contact pairs are found by
// exact shape overlap (b2TestOverlap on broad-phase candidates), because Box2D
// itself makes no contacts between two non-dynamic bodies, which the game needs
// (a kinematic dragged item touching a plain collider).
//
// Lives as long as its engine (EngineLocal); objects are referred to weakly and
// every record is checked against the live colliders at each sync, so a destroyed
// object or an unloaded scene leaves nothing behind after the next sync.
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tc {

class Engine;
class GameObject;
class Object;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& e);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, made (with its phase hooks) on first use; null
    // without an engine.
    static PhysicsWorld* Current();

    // Colliders follow their transforms; joins and leaves take effect.
    void Sync();
    // Frame step 4: sync, simulate dynamic bodies for dt (scaled seconds), then raise
    // the contacts that ended and began.
    void Step(float dt);
    // Colliders taking part that contain the point, in creation order.
    std::vector<Collider2D*> CollidersAt(Vector2 world);
    bool Contains(const Collider2D& c, Vector2 world);

    size_t bodyCount() const { return bodies_.size(); }
    size_t fixtureCount() const { return fixtures_.size(); }

private:
    struct BodyRec {
        std::weak_ptr<Object> object;
        b2Body* body = nullptr;
        b2Vec2 pos{0, 0};  // pose last shared by body and transform
        float angle = 0;   // radians
        bool hasRigidbody = false;
        std::uint64_t stamp = 0;  // the transform's world change stamp at pos and angle
    };
    struct FixtureRec {
        std::weak_ptr<Object> collider;
        Collider2D* raw = nullptr;
        const GameObject* body = nullptr;  // the object whose body holds the fixture
        b2Fixture* fixture = nullptr;
        ColliderShape2D shape;
        bool trigger = false;
        // What the shape was made from: while the transform's world stamp stands and
        // the collider gives the same shape at the same scale, the shape stands too.
        std::uint64_t stamp = 0;
        Vector3 lossyScale;
        std::optional<ColliderShape2D> scaled;
    };
    using Pair = std::pair<std::uint64_t, std::uint64_t>;  // collider ids, smaller first

    BodyRec& EnsureBody(GameObject& g, Rigidbody2D* rb);
    void Attach(Collider2D& c, BodyRec& b, const ColliderShape2D& shape);
    void DestroyFixture(std::map<std::uint64_t, FixtureRec>::iterator it);
    void WriteBack();
    std::set<Pair> FindTouching();
    // The collider if it still takes part in physics.
    std::shared_ptr<Collider2D> Live(std::uint64_t id) const;
    void Dispatch(const Pair& p, bool begin);

    b2World world_;
    std::map<const GameObject*, BodyRec> bodies_;
    std::map<std::uint64_t, FixtureRec> fixtures_;
    std::vector<std::pair<std::uint64_t, Collider2D*>> parts_;  // Sync's working list, kept for its memory
    std::set<Pair> touching_;
    std::vector<b2Fixture*> queryFound_;  // FindTouching's working list, kept for its memory
};

// Whether a collider takes part in physics now (see Collider2D.h).
bool TakesPart(const Collider2D& c);

}  // namespace tc
