// Frame cost per running tween: N objects, each moving and scaling back and forth
// forever (two tweens an object), one engine Step per iteration.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/tween/Tweening.h"

namespace tc {
namespace {

void BM_FramePerRunningTween(benchmark::State& st) {
    Log::SetEcho(false);
    Log::SetCapture(false);
    Trace::SetCapture(false);
    Engine e;
    const int objects = static_cast<int>(st.range(0));
    for (int i = 0; i < objects; ++i) {
        Transform& t = GameObject::Create("t")->transform();
        Tweening::LocalMove(t, {1, 2, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        Tweening::Scale(t, 2.0f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
    }
    for (auto _ : st) e.Step(1.0 / 60);
    st.counters["s_per_tween"] = benchmark::Counter(2.0 * objects, benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerRunningTween)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace tc
