// Time to compute one frame's galaxy geometry, with no window: the shipped
// geometry (with the best kernels and with the portable ones) and the
// straightforward one, per frame and per vertex, over star
// counts, orbit speeds (faster orbits mean more segments) and ticks (later
// ticks mean larger angles, some beyond the vector trigonometry's range).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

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

// Two ways to make the frame at the initial settings, alternating frame by
// frame so that the machine's ups and downs fall on both alike; the first is
// the one timed, and the counters give each one's time and the ratio.
template <typename First, typename Second>
void alternating(benchmark::State& state, const char* firstName, First first, const char* secondName,
                 Second second) {
    using Clock = std::chrono::steady_clock;
    double firstSeconds = 0.0;
    double secondSeconds = 0.0;
    std::int32_t tick = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        first(tick);
        const auto middle = Clock::now();
        second(tick);
        const auto end = Clock::now();
        firstSeconds += std::chrono::duration<double>(middle - start).count();
        secondSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
        ++tick;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters[std::string(firstName) + "_us"] = 1e6 * firstSeconds / frames;
    state.counters[std::string(secondName) + "_us"] = 1e6 * secondSeconds / frames;
    state.counters["speedup"] = secondSeconds / firstSeconds;
}

void shippedAgainstStraightforward(benchmark::State& state) {
    alternating(
        state, "shipped", [](std::int32_t tick) { frame(shipped, 5000, 0.1f, tick); }, "straightforward",
        [](std::int32_t tick) { frame(straightforward, 5000, 0.1f, tick); });
}
BENCHMARK(shippedAgainstStraightforward)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The shipped geometry with the best kernels and with the portable ones
// alone; the ratio is what the vector path gives.
void vectorAgainstPortable(benchmark::State& state) {
    const GeometryKernels best = bestGeometryKernels();
    const GeometryKernels portable{starsAtTickPortable, pointsOnCirclesPortable};
    const auto withKernels = [](GeometryKernels kernels) {
        return [kernels](std::int32_t tick) {
            geometryKernels() = kernels;
            frame(shipped, 5000, 0.1f, tick);
        };
    };
    alternating(state, "best", withKernels(best), "portable", withKernels(portable));
    geometryKernels() = best;
    state.SetLabel(geometryKernelsName(best));
}
BENCHMARK(vectorAgainstPortable)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
