// Frame cost of the world picture: collecting the render list per sprite renderer,
// simulating particles, advancing animators. One measured operation per iteration.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/RenderList.h"
#include "platform/graphics/SpriteRenderer.h"

namespace tc {
namespace {

void Quiet() {
    // A static initialiser runs once per process, so the types are registered a single time
    // although every benchmark here calls Quiet.
    static bool done = [] {
        Log::SetEcho(false);
        Log::SetCapture(false);
        Trace::SetCapture(false);
        RegisterGraphicsTypes();
        return true;
    }();
    (void)done;
}

std::shared_ptr<Sprite> Square() { return Sprite::Create("sprites/square.png", {ImageFormat::Png, 100, 100}, {0, 0, 100, 100}); }

void BM_RenderListPerSprite(benchmark::State& st) {
    Quiet();
    Engine engine;
    auto sprite = Square();
    for (int i = 0; i < st.range(0); ++i) {
        auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        // Neighbours get different orders, 0 to 6 in turn, so creation order is not already the
        // sorted order.
        r->sortingOrder = i % 7;
    }
    for (auto _ : st) benchmark::DoNotOptimize(RenderList::Collect());
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_RenderListPerSprite)->Arg(100)->Arg(1000);

void BM_ParticleFrame(benchmark::State& st) {
    Quiet();
    Engine engine;
    auto obj = GameObject::Create("sparks");
    // The object stays inactive until the fields below are set, so the particle system becomes
    // active with its final limit and burst.
    obj->SetActive(false);
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->maxParticles = static_cast<int>(st.range(0));
    // At 1/60 s per step a particle needs 60 million steps to reach this age, so the population
    // does not shrink during the run.
    ps->startLifetime = 1e6f;
    // With no steady emission and a burst as large as the limit, the particle count is meant to
    // stay at range(0), the number SetItemsProcessed multiplies by.
    ps->emission.rateOverTime = 0;
    ps->emission.burstCount = ps->maxParticles;
    obj->SetActive(true);
    for (auto _ : st) engine.Step(1.0 / 60);
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_ParticleFrame)->Arg(1000);

void BM_AnimatorFrame(benchmark::State& st) {
    Quiet();
    Engine engine;
    // The clip loops, so the animators keep having curves to evaluate however many iterations run.
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"length": 1, "loop": true, "tracks": [
        {"property": "localPosition", "interpolation": "smooth",
         "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [1, 2]}, {"time": 1, "value": [0, 0]}]},
        {"property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 360]}]}]})"),
                                        "bench.clip.json");
    auto ctl = std::make_shared<AnimatorController>();
    ctl->defaultState = "Spin";
    ctl->states["Spin"] = {clip, 1, {}};
    for (int i = 0; i < st.range(0); ++i) {
        auto obj = GameObject::Create("a");
        // Activated only once the controller is assigned, so no Animator goes active without one;
        // all of them share this one controller and clip.
        obj->SetActive(false);
        obj->AddComponent<Animator>()->controller = ctl;
        obj->SetActive(true);
    }
    for (auto _ : st) engine.Step(1.0 / 60);
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(100);

}  // namespace
}  // namespace tc
