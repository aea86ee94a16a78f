// Time to compute one frame's galaxy geometry, with no window: per frame and
// per vertex, at several orbit speeds (faster orbits mean more segments).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "render/galaxy_geometry.h"

namespace {

void frameGeometry(benchmark::State& state) {
    const float orbitSpeed = static_cast<float>(state.range(0)) / 1000.0f;
    const std::int32_t stars = static_cast<std::int32_t>(state.range(1));
    std::int32_t tick = 0;
    std::int64_t vertices = 0;
    for (auto _ : state) {
        generateGalaxy(stars, orbitSpeed, tick++, [&](float x, float y) {
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
            ++vertices;
        });
    }
    state.counters["vertices/frame"] = static_cast<double>(vertices) / state.iterations();
    state.counters["per vertex"] = benchmark::Counter(static_cast<double>(vertices),
                                                      benchmark::Counter::kIsRate |
                                                          benchmark::Counter::kInvert);
}

// Orbit speed in thousandths, star count.
BENCHMARK(frameGeometry)
    ->ArgNames({"speed_milli", "stars"})
    ->Args({100, 5000})
    ->Args({200, 5000})
    ->Args({1000, 5000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
