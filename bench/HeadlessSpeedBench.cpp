// Headless speed of the shipped game: simulated time over wall time, in process,
// as `tiny-clinic --headless` runs (frames of 1/60 s, nothing drawn).
//
// - BM_AutoplaySpeed: the solver plays every level from the launch, as
//   `--autoplay` does; `x_realtime` is simulated seconds per wall second, `x_cpu`
//   per second of the process's CPU time (what a busy machine or disk does not move).
// - BM_MenuSpeed: 600 simulated seconds on the idle menu, as `--seconds 600`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "ShippedGame.h"
#include "app/Solver.h"

namespace tc {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// CPU time of the whole process (its workers too).
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One run of `play` on a fresh game per iteration; x_realtime = simulated / wall.
template <class Play>
void RealtimeRatio(benchmark::State& st, Play play) {
    for (auto _ : st) {
        st.PauseTiming();
        bench::ShippedGame game;
        st.ResumeTiming();
        const double simStart = game.unscaledTime();
        const auto wallStart = Clock::now();
        const double cpuStart = ProcessCpuSeconds();
        if (!play(game)) return;
        const double wall = Seconds(Clock::now() - wallStart);
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const double sim = game.unscaledTime() - simStart;
        st.counters["simulated_s"] = sim;
        st.counters["x_realtime"] = sim / wall;
        st.counters["x_cpu"] = sim / cpu;
    }
}

void BM_AutoplaySpeed(benchmark::State& st) {
    RealtimeRatio(st, [&](bench::ShippedGame& game) {
        try {
            app::Solver(game.engine, [&] { game.Frame(); }).Autoplay();
        } catch (const app::SolverStuck& e) {
            st.SkipWithError(e.what());
            return false;
        }
        return true;
    });
}
BENCHMARK(BM_AutoplaySpeed)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MenuSpeed(benchmark::State& st) {
    RealtimeRatio(st, [](bench::ShippedGame& game) {
        const double end = game.unscaledTime() + 600;
        while (game.unscaledTime() < end) game.Frame();
        return true;
    });
}
BENCHMARK(BM_MenuSpeed)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tc
