// Frame cost of the engine core: per active component, per pending call by name,
// per routine resumption. One engine Step per iteration.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/Reflection.h"

namespace tc {
namespace {

// OnFrame runs in all three benchmarks, as each of them populates the scene with Spinners, so the
// per-call and per-routine figures include its cost.
class Spinner : public Component {
public:
    float angle = 0;
    int calls = 0;
    void OnFrame() override { angle += 1; }
    void Tick() { ++calls; }
    Routine Loop() {
        // The endless loop suspends once per frame, so a started routine never finishes and stays
        // there for the next Step to resume.
        for (;;) co_await NextFrame();
    }
    static void Reflect(TypeBuilder<Spinner>& t) { t.method("Tick", &Spinner::Tick); }
};

struct Setup {
    Setup() {
        Log::SetEcho(false);
        Log::SetCapture(false);
        Trace::SetCapture(false);
        Registry::AddComponent<Spinner>("Spinner");
    }
};

std::vector<Spinner*> Populate(int n) {
    // Runs on the first call only, so the type is registered once however many benchmarks populate
    // a scene.
    static Setup setup;
    std::vector<Spinner*> v;
    for (int i = 0; i < n; ++i) v.push_back(GameObject::Create("s")->AddComponent<Spinner>());
    return v;
}

void BM_FramePerActiveComponent(benchmark::State& st) {
    Engine e;
    Populate(static_cast<int>(st.range(0)));
    for (auto _ : st) e.Step(1.0 / 60);
    st.SetComplexityN(st.range(0));
    // The rate is count times iterations over time, and kInvert turns it into seconds per
    // component: 1000 components at 50 us a Step read as 5e-8 s.
    st.counters["s_per_component"] = benchmark::Counter(static_cast<double>(st.range(0)),
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerActiveComponent)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FramePerPendingCall(benchmark::State& st) {
    Engine e;
    auto v = Populate(static_cast<int>(st.range(0)));
    // The name must match the one given in Reflect. With no delay and an interval equal to the
    // step length, each call falls due about once per Step.
    for (auto* s : v) s->CallRepeating("Tick", 0, 1.0f / 60);
    for (auto _ : st) e.Step(1.0 / 60);
    st.counters["s_per_call"] = benchmark::Counter(static_cast<double>(st.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerPendingCall)->Arg(100)->Arg(1000);

void BM_FramePerRoutineResumption(benchmark::State& st) {
    Engine e;
    auto v = Populate(static_cast<int>(st.range(0)));
    for (auto* s : v) s->StartRoutine(s->Loop());
    for (auto _ : st) e.Step(1.0 / 60);
    st.counters["s_per_routine"] = benchmark::Counter(static_cast<double>(st.range(0)),
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerRoutineResumption)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace tc
