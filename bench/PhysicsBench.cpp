// Cost of the 2D physics: one frame per collider (a grid of static colliders with a
// quarter of them kinematic and moving, so the sync and the contact search both
// work), and one topmost point query.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"

namespace tc {
namespace {

std::vector<GameObject*> Grid(int n) {
    static bool once = [] {
        Log::SetEcho(false);
        Log::SetCapture(false);
        Trace::SetCapture(false);
        RegisterPhysicsTypes();
        return true;
    }();
    (void)once;
    std::vector<GameObject*> moving;
    // 1000 colliders give ceil(31.6) = 32 columns, with the last row partly filled. Boxes of side
    // 1 at a spacing of 1.5 start 0.5 apart.
    int side = static_cast<int>(std::ceil(std::sqrt(n)));
    for (int i = 0; i < n; ++i) {
        Ref<GameObject> g = GameObject::Create("c");
        g->transform().set_position({float(i % side) * 1.5f, float(i / side) * 1.5f, 0});
        g->AddComponent<BoxCollider2D>()->size = {1, 1};
        // Indices 0, 4, 8 and so on get a body and are returned to the caller to move; the rest
        // stay bare colliders.
        if (i % 4 == 0) {
            g->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            moving.push_back(g.get());
        }
    }
    return moving;
}

void BM_PhysicsFramePerCollider(benchmark::State& st) {
    Engine e;
    auto moving = Grid(static_cast<int>(st.range(0)));
    float t = 0;
    for (auto _ : st) {
        t += 0.1f;
        // The offsets add up: the sum of sin(t) * 0.1 over steps of 0.1 is about 1 - cos(t), so a
        // mover swings up to 2 units right and back in about 63 frames, well past the 0.5 gap to
        // its neighbour.
        for (GameObject* g : moving) g->transform().set_position({g->transform().position().x + std::sin(t) * 0.1f, g->transform().position().y, 0});
        e.Step(1.0 / 60);
    }
    st.counters["s_per_collider"] = benchmark::Counter(static_cast<double>(st.range(0)),
                                                        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsFramePerCollider)->Arg(100)->Arg(1000);

void BM_TopmostPointQuery(benchmark::State& st) {
    Engine e;
    Grid(static_cast<int>(st.range(0)));
    e.Step(1.0 / 60);
    // The point is the grid position of column 2, row 2: index 22 of 100 or 66 of 1000, neither a
    // multiple of 4, so a static collider.
    for (auto _ : st) benchmark::DoNotOptimize(Physics2D::OverlapPoint({3, 3}));
}
BENCHMARK(BM_TopmostPointQuery)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace tc
