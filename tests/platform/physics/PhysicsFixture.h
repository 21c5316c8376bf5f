#pragma once
// A fresh engine with the physics types, a 1080 x 1920 viewport and a main camera
// at the origin (orthographic size 5: the view is 5.625 x 10 world units), and a
// component that writes down every pointer and contact hook it gets.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineTest.h"

namespace tc::test {

class HookLog : public Component {
public:
    std::vector<std::string> events;
    void OnPointerDown() override { events.push_back("down"); }
    void OnPointerDrag() override { events.push_back("drag"); }
    void OnPointerUp() override { events.push_back("up"); }
    void OnContactBegin(GameObject& other) override { events.push_back("begin " + other.name()); }
    void OnContactEnd(GameObject& other) override { events.push_back("end " + other.name()); }
    static void Reflect(TypeBuilder<HookLog>&) {}
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPhysicsTypes();
        Registry::AddComponent<HookLog>("HookLog");
        Screen::Set(1080, 1920);
        camera = GameObject::Create("Main Camera");
        camera->set_tag("MainCamera");
        camera->transform().set_position({0, 0, -10});
        camera->AddComponent<Camera>();
    }
    void TearDown() override {
        BoxCollider2D::defaultSizeProvider = SpriteSizeOf;
        EngineTest::TearDown();
    }

    // An object at (x, y) with a box collider of that size and a HookLog.
    GameObject& Box(const std::string& name, Vector2 at, Vector2 size = {1, 1}) {
        Ref<GameObject> g = GameObject::Create(name);
        g->transform().set_position({at.x, at.y, 0});
        g->AddComponent<BoxCollider2D>()->size = size;
        g->AddComponent<HookLog>();
        return *g;
    }
    static Rigidbody2D& Body(GameObject& g, RigidbodyType2D type = RigidbodyType2D::Kinematic) {
        auto* rb = g.AddComponent<Rigidbody2D>();
        rb->bodyType = type;
        return *rb;
    }
    static std::vector<std::string>& Log(GameObject& g) { return g.GetComponent<HookLog>()->events; }
    static void MoveTo(GameObject& g, Vector2 p) { g.transform().set_position({p.x, p.y, g.transform().position().z}); }

    Ref<GameObject> camera;
};

}  // namespace tc::test
