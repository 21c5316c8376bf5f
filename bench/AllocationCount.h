#pragma once
// Heap allocations made by the whole bench process so far: the global operator new
// is replaced (AllocationCount.cpp) by one that counts and then calls malloc. A
// benchmark reads the count before and after its loop to say how many allocations
// one iteration makes (a frame that allocates nothing shows 0).
//
//   const auto before = bench::Allocations();
//   for (auto _ : st) game.Frame();
//   st.counters["allocs_per_frame"] = bench::PerIteration(st, before);
#include <benchmark/benchmark.h>

#include <cstdint>

namespace tc::bench {

std::uint64_t Allocations();

inline double PerIteration(const benchmark::State& st, std::uint64_t before) {
    return st.iterations() ? static_cast<double>(Allocations() - before) / static_cast<double>(st.iterations()) : 0;
}

}  // namespace tc::bench
