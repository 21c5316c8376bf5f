/*
 * Mirrors the colliders into a Box2D world and reports their contacts. Sync brings fixtures and
 * bodies into line with the components and transforms; Step syncs, runs the simulation, writes
 * dynamic poses back through WriteBack, then compares FindTouching's pairs with the previous ones
 * and dispatches the differences. Fixtures are keyed by collider id and bodies by their holder
 * object, and each record remembers what was last shared, so that unchanged items are skipped.
 * Point queries through CollidersAt sync first; Contains reads the world as it stands.
 */
#include "platform/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace tc {
namespace {

constexpr float kGravity = -9.81f;  // world units / s^2, scaled per body
// Pose differences up to this, in world units or radians, count as no move, so rounding does not
// teleport a body.
constexpr float kPoseEpsilon = 1e-6f;

EngineLocal<PhysicsWorld> gWorld;

b2BodyType ToBox2D(const Rigidbody2D* rb) {
    if (!rb) return b2_staticBody;
    switch (rb->bodyType) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: break;
    }
    return b2_staticBody;
}

float ZAngle(const Transform& t) { return t.eulerAngles().z * kDeg2Rad; }

// The shape moved from the collider's object into the frame of the body's object.
ColliderShape2D InBodyFrame(ColliderShape2D s, const Transform& collider, const Transform& body) {
    if (&collider == &body) return s;
    // The centre already has the scale applied, so only rotation and position are used here;
    // TransformPoint would scale it twice. With the body unrotated at (1, 0) and the collider at
    // (3, 0) turned 90 degrees, centre (1, 0) becomes (3, 1) in the world and (2, 1) in the body.
    Vector3 world = collider.position() + collider.rotation() * Vector3(s.center);
    Vector3 local = body.rotation().inverse() * (world - body.position());
    s.center = {local.x, local.y};
    s.angle = ZAngle(collider) - ZAngle(body);
    return s;
}

std::uint64_t IdOf(b2Fixture* f) { return static_cast<std::uint64_t>(f->GetUserData().pointer); }

}  // namespace

bool TakesPart(const Collider2D& c) {
    if (c.destroyed() || !c.isActiveAndEnabled()) return false;
    const Rigidbody2D* rb = c.attachedRigidbody();
    return !rb || rb->simulated;
}

PhysicsWorld::PhysicsWorld(Engine& e) : world_(b2Vec2(0, kGravity)) {
    e.AddPhaseHook(Phase::Physics, [this] { Step(Time::deltaTime()); });
    // An unloaded scene's bodies go at once, not at the next step.
    e.AddPhaseHook(Phase::SceneUnloaded, [this] { Sync(); });
}

PhysicsWorld::~PhysicsWorld() = default;  // b2World frees its bodies and fixtures

PhysicsWorld* PhysicsWorld::Current() { return gWorld.Get(); }

PhysicsWorld::BodyRec& PhysicsWorld::EnsureBody(GameObject& g, Rigidbody2D* rb) {
    auto it = bodies_.find(&g);
    if (it != bodies_.end() && it->second.object.lock().get() != &g) {
        // Another object at a reused address; the old one's fixtures are already gone.
        world_.DestroyBody(it->second.body);
        bodies_.erase(it);
        it = bodies_.end();
    }
    if (it == bodies_.end()) {
        const Transform& t = g.transform();
        Vector3 p = t.position();
        b2BodyDef def;
        def.type = ToBox2D(rb);
        def.position.Set(p.x, p.y);
        def.angle = ZAngle(t);
        BodyRec rec;
        rec.object = g.weak_from_this();
        rec.body = world_.CreateBody(&def);
        rec.pos = def.position;
        rec.angle = def.angle;
        it = bodies_.emplace(&g, rec).first;
    }
    BodyRec& b = it->second;
    b.hasRigidbody = rb != nullptr;
    if (b.body->GetType() != ToBox2D(rb)) b.body->SetType(ToBox2D(rb));
    b.body->SetGravityScale(rb ? rb->gravityScale : 0);
    // A velocity set by code is handed over once; repeating it on every sync would undo what the
    // simulation did to it.
    if (rb && rb->velocitySet_) {
        b.body->SetLinearVelocity(b2Vec2(rb->velocity_.x, rb->velocity_.y));
        rb->velocitySet_ = false;
    }
    return b;
}

void PhysicsWorld::Attach(Collider2D& c, BodyRec& b, const ColliderShape2D& shape) {
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (shape.kind == ColliderShape2D::Kind::Box) {
        box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, b2Vec2(shape.center.x, shape.center.y), shape.angle);
        def.shape = &box;
    } else {
        circle.m_p.Set(shape.center.x, shape.center.y);
        circle.m_radius = shape.radius;
        def.shape = &circle;
    }
    def.density = 1;
    def.isSensor = c.isTrigger;
    // Box2D clones the shape and copies this value, so the locals may go; IdOf reads the id back
    // from a fixture found in a query.
    def.userData.pointer = static_cast<uintptr_t>(c.id());
    FixtureRec rec;
    rec.collider = c.weak_from_this();
    rec.raw = &c;
        rec.fixture = b.body->CreateFixture(&def);
    rec.shape = shape;
    rec.trigger = c.isTrigger;
    fixtures_[c.id()] = rec;
}

void PhysicsWorld::DestroyFixture(std::map<std::uint64_t, FixtureRec>::iterator it) {
    b2Fixture* f = it->second.fixture;
    f->GetBody()->DestroyFixture(f);
    fixtures_.erase(it);
}

// Works in three passes whose order matters: fixtures of colliders that no longer take part go
// first, then each remaining collider gets its body and fixture, and last the bodies left without
// fixtures are dropped and moved transforms are copied to the others.
void PhysicsWorld::Sync() {
    Engine* e = Engine::CurrentOrNull();
    // By id, as the fixtures are: a sorted list, rebuilt every step without a node each.
    std::vector<std::pair<std::uint64_t, Collider2D*>>& parts = parts_;
    parts.clear();
    if (e)
        e->ForEachObjectOfType<Collider2D>([&](Collider2D* c) {
            if (TakesPart(*c)) parts.emplace_back(c->id(), c);
        });
    std::sort(parts.begin(), parts.end());

    for (auto it = fixtures_.begin(); it != fixtures_.end();) {
        auto next = std::next(it);
        auto at = std::lower_bound(parts.begin(), parts.end(), std::make_pair(it->first, static_cast<Collider2D*>(nullptr)));
        if (at == parts.end() || at->first != it->first) DestroyFixture(it);
        it = next;
    }
    for (auto [id, c] : parts) {
        Rigidbody2D* rb = c->attachedRigidbody();
        GameObject& holder = rb ? rb->gameObject() : c->gameObject();
        BodyRec& b = EnsureBody(holder, rb);
        const Transform& own = c->transform();
        const std::uint64_t stamp = own.worldChangeStamp();
        auto f = fixtures_.find(id);
        // ScaledShape is run again with the recorded scale, so an edited offset, size or radius is
        // noticed even though the transform's stamp is unchanged.
        if (f != fixtures_.end() && f->second.stamp == stamp && f->second.fixture->GetBody() == b.body &&
            f->second.trigger == c->isTrigger && c->ScaledShape(f->second.lossyScale) == f->second.scaled)
            continue;  // nothing it is made from has changed
        Vector3 lossy = own.lossyScale();
        std::optional<ColliderShape2D> scaled = c->ScaledShape(lossy);
        std::optional<ColliderShape2D> shape = scaled;
        if (shape) shape = InBodyFrame(*shape, own, holder.transform());
        // A collider on the body's own object that moves without rescaling has the same shape in
        // the body's frame, so it keeps its fixture and only the body is moved below.
        if (f != fixtures_.end() && (!shape || f->second.fixture->GetBody() != b.body || f->second.shape != *shape ||
                                     f->second.trigger != c->isTrigger)) {
            DestroyFixture(f);
            f = fixtures_.end();
        }
        if (shape && f == fixtures_.end()) Attach(*c, b, *shape);
        // A degenerate shape leaves no record, so such a collider is tried again at each sync.
        if (auto placed = fixtures_.find(id); placed != fixtures_.end()) {
            placed->second.body = &holder;
            placed->second.stamp = stamp;
            placed->second.lossyScale = lossy;
            placed->second.scaled = scaled;
        }
    }
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        BodyRec& b = it->second;
        auto g = std::static_pointer_cast<GameObject>(b.object.lock());
        if (!g || !b.body->GetFixtureList()) {
            world_.DestroyBody(b.body);
            it = bodies_.erase(it);
            continue;
        }
        const Transform& t = g->transform();
        const std::uint64_t stamp = t.worldChangeStamp();
        if (stamp == b.stamp) {
            ++it;
            continue;  // not moved since its pose was last shared
        }
        b.stamp = stamp;
        Vector3 p = t.position();
        float a = ZAngle(t);
        if (std::fabs(p.x - b.pos.x) > kPoseEpsilon || std::fabs(p.y - b.pos.y) > kPoseEpsilon ||
            std::fabs(a - b.angle) > kPoseEpsilon) {
            b.pos.Set(p.x, p.y);
            b.angle = a;
            b.body->SetTransform(b.pos, a);  // teleport: also moves the broad-phase proxies
            // A sleeping body is not simulated and would hang where it was put.
            if (b.body->GetType() == b2_dynamicBody) b.body->SetAwake(true);
        }
        ++it;
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& [key, b] : bodies_) {
        // Other bodies follow their transforms, so nothing of theirs is copied back. For dynamic
        // ones the z position and the x and y angles are kept, as the simulation is flat.
        if (b.body->GetType() != b2_dynamicBody) continue;
        auto g = std::static_pointer_cast<GameObject>(b.object.lock());
        if (!g) continue;
        Transform& t = g->transform();
        b2Vec2 p = b.body->GetPosition();
        Vector3 e = t.eulerAngles();
        t.set_position({p.x, p.y, t.position().z});
        t.set_eulerAngles({e.x, e.y, b.body->GetAngle() * kRad2Deg});
        // Read back what the transform holds, so the next sync sees no move by code.
        b.pos.Set(t.position().x, t.position().y);
        b.angle = ZAngle(t);
        b.stamp = t.worldChangeStamp();
        if (Rigidbody2D* rb = g->GetComponent<Rigidbody2D>()) {
            b2Vec2 v = b.body->GetLinearVelocity();
            rb->velocity_ = {v.x, v.y};
        }
    }
}

// Overlaps are tested here rather than taken from Box2D's contacts, which need at least one
// dynamic body; a kinematic body reaching a static collider is thus found too.
std::set<PhysicsWorld::Pair> PhysicsWorld::FindTouching() {
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*>& found;
        explicit Query(std::vector<b2Fixture*>& list) : found(list) {}
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    };
    std::set<Pair> touching;
    Query q(queryFound_);
    for (auto& [id, rec] : fixtures_) {
        if (rec.trigger) continue;
        auto owner = bodies_.find(rec.body);
        if (owner == bodies_.end() || !owner->second.hasRigidbody) continue;  // the other side looks for it
        b2Fixture* a = rec.fixture;
        q.found.clear();
        // The box query gives candidates only, as Box2D's stored boxes are enlarged; b2TestOverlap
        // decides.
        world_.QueryAABB(&q, a->GetAABB(0));
        for (b2Fixture* b : q.found) {
            if (b == a || b->IsSensor() || b->GetBody() == a->GetBody()) continue;
            if (!b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                               b->GetBody()->GetTransform()))
                continue;
            std::uint64_t other = IdOf(b);
            // Smaller id first, so a pair found from both sides is stored once: 7 meeting 3 and 3
            // meeting 7 both give (3, 7).
            touching.insert({std::min(id, other), std::max(id, other)});
        }
    }
    return touching;
}

void PhysicsWorld::Step(float dt) {
    Sync();
    bool anyDynamic = std::any_of(bodies_.begin(), bodies_.end(),
                                  [](auto& kv) { return kv.second.body->GetType() == b2_dynamicBody; });
    if (anyDynamic && dt > 0) {
        world_.Step(dt, 8, 3);
        WriteBack();
    }
    // Runs also when nothing was simulated, so transforms moved by code still begin and end
    // contacts.
    std::set<Pair> now = FindTouching();
    std::vector<Pair> ended, began;
    // Both sets are sorted, as set_difference needs. From {(1, 2), (1, 3)} to {(1, 3), (2, 4)},
    // (1, 2) ended and (2, 4) began.
    std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(), std::back_inserter(ended));
    std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(), std::back_inserter(began));
    // Stored before dispatching, because Dispatch erases from touching_ a pair whose side has
    // gone.
    touching_ = std::move(now);
    // Pairs whose collider left physics were dropped above without an end.
    for (const Pair& p : ended)
        if (fixtures_.count(p.first) && fixtures_.count(p.second)) Dispatch(p, false);
    for (const Pair& p : began) Dispatch(p, true);
}

// Looks the collider up afresh by id, since an earlier callback may have removed it, and returns
// an owning pointer that keeps it alive during use.
std::shared_ptr<Collider2D> PhysicsWorld::Live(std::uint64_t id) const {
    auto it = fixtures_.find(id);
    if (it == fixtures_.end()) return nullptr;
    auto c = std::static_pointer_cast<Collider2D>(it->second.collider.lock());
    return c && TakesPart(*c) ? c : nullptr;
}

void PhysicsWorld::Dispatch(const Pair& p, bool begin) {
    auto a = Live(p.first), b = Live(p.second);
    if (!a || !b) {
        // One side left during an earlier callback of this step: nothing is raised,
        // and a return is a new begin.
        touching_.erase(p);
        return;
    }
    // Owning pointers keep both objects alive while callbacks run, even if one destroys them.
    auto objA = std::static_pointer_cast<GameObject>(a->gameObject().shared_from_this());
    auto objB = std::static_pointer_cast<GameObject>(b->gameObject().shared_from_this());
    const char* what = begin ? "OnContactBegin" : "OnContactEnd";
    auto raise = [&](GameObject& self, GameObject& other) {
        if (self.destroyed() || !self.activeInHierarchy()) return;
        // A copy of the list, so components added or removed by a callback do not disturb the
        // loop.
        auto comps = self.components();
        for (auto& c : comps) {
            if (c->destroyed()) continue;
            Engine::Guard(c.get(), what, [&] { begin ? c->OnContactBegin(other) : c->OnContactEnd(other); });
        }
    };
    raise(*objA, *objB);
    raise(*objB, *objA);
}

// Hits come in ascending id order and include triggers; Physics2D ranks them afterwards.
std::vector<Collider2D*> PhysicsWorld::CollidersAt(Vector2 p) {
    Sync();
    std::vector<Collider2D*> r;
    for (auto& [id, rec] : fixtures_)
        if (rec.fixture->TestPoint(b2Vec2(p.x, p.y)) && Live(id)) r.push_back(rec.raw);
    return r;
}

// Does not sync; a collider without a fixture, such as a degenerate one, contains nothing.
bool PhysicsWorld::Contains(const Collider2D& c, Vector2 p) {
    auto it = fixtures_.find(c.id());
    return it != fixtures_.end() && it->second.fixture->TestPoint(b2Vec2(p.x, p.y));
}

}  // namespace tc
