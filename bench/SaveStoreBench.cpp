/*
 * Measures two ways of writing to the save store: a single float per iteration, timed by hand, and
 * a batch of 1,000 keys of mixed types, timed by the benchmark loop. Each sets up its own
 * BenchStore before the first save and keeps it until the function returns.
 */
#include <benchmark/benchmark.h>

#include "BenchStore.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/save/SaveStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One durable save; the median is the figure that matters, so each save is timed on its own.
void BM_SaveStoreOneKey(benchmark::State& state) {
    const BenchStore store("one");
    std::vector<double> samples;
    // Room for 1,048,576 samples up front, so the vector need not regrow before that.
    samples.reserve(1 << 20);
    float money = 500.0f;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SaveStore::SaveFloat("Money", money);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
        money += 1.5f;
    }
    // Puts the middle sample in place without a full sort. With an even count this is the upper of
    // the two middle ones: 4 samples give index 2.
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    state.counters["median_us"] = samples[samples.size() / 2] * 1e6;
}
BENCHMARK(BM_SaveStoreOneKey)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole save of progress: 1,000 keys of every type in one batch.
void BM_SaveStoreBatch1000(benchmark::State& state) {
    const BenchStore store("batch");
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i)
        keys.push_back("Area" + std::to_string(i));
    const std::vector<int> blocks(40, 3);
    int round = 0;
    for (auto _ : state) {
        SaveStore::Batch batch;
        for (int i = 0; i < 1000; ++i) {
            // Each type gets 250 keys, and a key keeps its type in every round: Area5 is always an
            // int.
            switch (i % 4) {
            case 0:
                SaveStore::SaveFloat(keys[i], static_cast<float>(round));
                break;
            case 1:
                SaveStore::SaveInt(keys[i], round);
                break;
            case 2:
                SaveStore::SaveBool(keys[i], round % 2 == 0);
                break;
            default:
                SaveStore::SaveIntList(keys[i], blocks);
            }
        }
        batch.Commit();
        ++round;
    }
}
BENCHMARK(BM_SaveStoreBatch1000)->Unit(benchmark::kMillisecond);

} // namespace
