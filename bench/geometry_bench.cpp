// Time to compute one frame's galaxy geometry, with no window: the shipped
// geometry (with the best kernels and with the portable ones) and the
// straightforward one, per frame and per vertex, over star
// counts, orbit speeds (faster orbits mean more segments) and ticks (later
// ticks mean larger angles, some beyond the vector trigonometry's range).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "render/galaxy_geometry.h"
#include "render/geometry_kernels.h"
#include "straightforward_galaxy.h"

namespace {

// Runs one frame into a sink the compiler cannot remove; returns its vertices.
template <typename Generator>
std::int64_t frame(Generator generate, std::int32_t stars, float orbitSpeed, std::int32_t tick) {
    std::int64_t vertices = 0;
    generate(stars, orbitSpeed, tick, [&](float x, float y) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        ++vertices;
    });
    return vertices;
}

const auto shipped = [](auto... args) { generateGalaxy(args...); };
const auto straightforward = [](auto... args) { straightforwardGalaxy(args...); };

template <typename Generator>
void frameGeometry(benchmark::State& state, Generator generate) {
    const float orbitSpeed = static_cast<float>(state.range(0)) / 1000.0f;
    const auto stars = static_cast<std::int32_t>(state.range(1));
    auto tick = static_cast<std::int32_t>(state.range(2));
    std::int64_t vertices = 0;
    for (auto _ : state) {
        vertices += frame(generate, stars, orbitSpeed, tick++);
    }
    state.counters["vertices/frame"] = static_cast<double>(vertices) / state.iterations();
    state.counters["per vertex"] = benchmark::Counter(
        static_cast<double>(vertices), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void shippedGeometry(benchmark::State& state) { frameGeometry(state, shipped); }
void straightforwardGeometry(benchmark::State& state) { frameGeometry(state, straightforward); }

// Orbit speed in thousandths, star count, first tick.
void speedsAndStarCounts(benchmark::internal::Benchmark* b) {
    b->ArgNames({"speed_milli", "stars", "tick"});
    for (int stars : {5000, 20000, 100000}) {
        for (int speed : {100, 200, 1000}) {
            b->Args({speed, stars, 0});
        }
    }
    for (int tick : {1000000, 100000000}) {
        b->Args({100, 5000, tick});
    }
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(shippedGeometry)->Apply(speedsAndStarCounts);
BENCHMARK(straightforwardGeometry)->Apply(speedsAndStarCounts);

// Both at the initial settings, alternating frame by frame so that the
// machine's ups and downs fall on both alike; the ratio is the speed-up.
void shippedAgainstStraightforward(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double shippedSeconds = 0.0;
    double straightforwardSeconds = 0.0;
    std::int32_t tick = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        frame(shipped, 5000, 0.1f, tick);
        const auto middle = Clock::now();
        frame(straightforward, 5000, 0.1f, tick);
        const auto end = Clock::now();
        shippedSeconds += std::chrono::duration<double>(middle - start).count();
        straightforwardSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
        ++tick;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["shipped_us"] = 1e6 * shippedSeconds / frames;
    state.counters["straightforward_us"] = 1e6 * straightforwardSeconds / frames;
    state.counters["speedup"] = straightforwardSeconds / shippedSeconds;
}
BENCHMARK(shippedAgainstStraightforward)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The shipped geometry with the best kernels and with the portable ones
// alone, alternating frame by frame; the ratio is what the vector path gives.
void vectorAgainstPortable(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const GeometryKernels best = bestGeometryKernels();
    const GeometryKernels portable{starsAtTickPortable, pointsOnCirclesPortable};
    double bestSeconds = 0.0;
    double portableSeconds = 0.0;
    std::int32_t tick = 0;
    for (auto _ : state) {
        geometryKernels() = best;
        const auto start = Clock::now();
        frame(shipped, 5000, 0.1f, tick);
        const auto middle = Clock::now();
        geometryKernels() = portable;
        frame(shipped, 5000, 0.1f, tick);
        const auto end = Clock::now();
        bestSeconds += std::chrono::duration<double>(middle - start).count();
        portableSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
        ++tick;
    }
    geometryKernels() = best;
    const double frames = static_cast<double>(state.iterations());
    state.counters["best_us"] = 1e6 * bestSeconds / frames;
    state.counters["portable_us"] = 1e6 * portableSeconds / frames;
    state.counters["speedup"] = portableSeconds / bestSeconds;
    state.SetLabel(geometryKernelsName(best));
}
BENCHMARK(vectorAgainstPortable)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
