#include <benchmark/benchmark.h>

#include <array>

#include "ui/NumberFormat.h"

// Target: at most 200 ns a call, over amounts the interface shows.
static void BM_GetNumStr(benchmark::State& state) {
    const std::array<double, 8> amounts = {0.4,    999.5, 1250,   123456,
                                           999950, 2.5e9, 2.5e16, 1.5e168};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberFormat::GetNumStr(amounts[i]));
        i = (i + 1) % amounts.size();
    }
}
BENCHMARK(BM_GetNumStr);
