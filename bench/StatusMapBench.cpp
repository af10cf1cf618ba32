/*
 * Times StatusMap parsing on a hundred entries and on about a megabyte, and formatting of the
 * hundred-entry map. The text, and for formatting the parsed map, is built before the timed loop
 * and so stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "progress/StatusMap.h"

namespace {

// Indices run from -50 to 643 in steps of 7, so the first eight are negative: "-50:True,-43:True"
// and so on, with no trailing comma.
std::string HundredEntries() {
    std::string text;
    for (int i = 0; i < 100; ++i) text += (i ? "," : "") + std::to_string(i * 7 - 50) + ":True";
    return text;
}

void BM_ParseStatusMap100(benchmark::State& state) {
    const std::string text = HundredEntries();
    for (auto _ : state) {
        auto map = Quillfen::GameLogic::StatusMap::Parse(text);
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_ParseStatusMap100);

// A megabyte of distinct indices, as a long-damaged or hand-made save could hold.
void BM_ParseStatusMap1MB(benchmark::State& state) {
    std::string text;
    for (int i = 0; text.size() < (1u << 20); ++i) text += (i ? "," : "") + std::to_string(i) + ":True";
    for (auto _ : state) {
        auto map = Quillfen::GameLogic::StatusMap::Parse(text);
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_ParseStatusMap1MB)->Unit(benchmark::kMillisecond);

void BM_FormatStatusMap100(benchmark::State& state) {
    const auto map = Quillfen::GameLogic::StatusMap::Parse(HundredEntries());
    for (auto _ : state) benchmark::DoNotOptimize(map.Format());
}
BENCHMARK(BM_FormatStatusMap100);

}  // namespace
