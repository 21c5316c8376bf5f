// Instantiation of a 200-object template (parse once, build and attach each time).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/data/SceneLoader.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/physics/PhysicsTypes.h"

namespace tc {
namespace {

// The count n includes the root: with n = 200 the loop makes 199 children, Item0 to Item198, the
// last placed at x = 19.8.
nlohmann::json MakeTemplate(int n) {
    nlohmann::json root = {{"name", "Level"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < n - 1; ++i) {
        root["children"].push_back({{"name", "Item" + std::to_string(i)},
                                    {"transform", {{"position", {i * 0.1, 0, 0}}}},
                                    {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}}}});
    }
    return root;
}

void BM_Instantiate200ObjectTemplate(benchmark::State& st) {
    Log::SetEcho(false);
    Log::SetCapture(false);
    Trace::SetCapture(false);
    // The template names its collider type by the string "BoxCollider2D", so the types are
    // registered before the first BuildObject.
    RegisterPhysicsTypes();
    RegisterGraphicsTypes();
    Engine e;
    nlohmann::json t = MakeTemplate(200);
    for (auto _ : st) {
        auto obj = SceneLoader::BuildObject(t, "bench.json");
        auto ref = GameObject::Attach(obj, e.activeScene());
        // Destroying the tree and stepping one frame stay outside the timing, so the figure covers
        // only building and attaching. The parsing is outside too, since the template is made once
        // before the loop.
        st.PauseTiming();
        Destroy(ref);
        e.Step(1.0 / 60);
        st.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate200ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tc
