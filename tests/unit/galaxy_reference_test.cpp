// The shipped geometry against the straightforward one: the same vertices,
// bit for bit, over ticks and speeds that stress every rounding step.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "float_bits.h"
#include "render/galaxy_geometry.h"
#include "render/geometry_kernels.h"
#include "seed_landing.h"
#include "straightforward_galaxy.h"

namespace {

// The two ends of the tick range are where tick arithmetic in 32 bits would overflow.
constexpr std::int32_t kMaxTick = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinTick = std::numeric_limits<std::int32_t>::min();

// 100 Right presses from the start, and 100 Left presses.
const float kSpeeds[] = {0.1f, 0.2000002f, 1.0f, 0.0f, -2.5844201e-8f, -0.5f};

// Flattens a frame into x and y bit patterns in drawing order. Comparing bits tells -0 from 0,
// which == on floats would not. The callback captures the vector by reference, so copies of it
// made on the way still fill this one.
template <typename Generator>
std::vector<std::uint32_t> vertexBits(Generator generate, float speed, std::int32_t tick) {
    std::vector<std::uint32_t> bits;
    generate(5000, speed, tick, [&](float x, float y) {
        bits.push_back(floatBits(x));
        bits.push_back(floatBits(y));
    });
    return bits;
}

TEST(GalaxyMatchesReference, EveryVertexOverTicksAndSpeeds) {
    const std::int32_t ticks[] = {0, 1, 777, 166000, 123456789, kMaxTick, kMinTick, kMinTick + 5, -1};
    for (float speed : kSpeeds) {
        for (std::int32_t tick : ticks) {
            const auto shipped = vertexBits(
                [](auto... args) { generateGalaxy(args...); }, speed, tick);
            const auto reference = vertexBits(
                [](auto... args) { straightforwardGalaxy(args...); }, speed, tick);
            // The sizes must agree before the loop, which indexes both vectors by the reference's
            // length.
            ASSERT_EQ(reference.size(), shipped.size()) << "speed " << speed << " tick " << tick;
            for (std::size_t i = 0; i < reference.size(); ++i) {
                ASSERT_EQ(reference[i], shipped[i])
                    << "speed " << speed << " tick " << tick << " coordinate " << i;
            }
        }
    }
}

// The next `count` stars of both sources, every field bit for bit.
testing::AssertionResult sameStars(StarRandom shipped, StarRandom reference, float speed, std::int32_t tick,
                                   int count) {
    // The shipped side works in batches, the last one possibly short, while the reference makes
    // one star at a time. Both sources must therefore use the same draws per star, or every later
    // star would differ too.
    for (int done = 0; done < count; done += kStarBatch) {
        const int n = count - done < kStarBatch ? count - done : kStarBatch;
        StarOrbit orbits[kStarBatch];
        starsAtTick(shipped, speed, tick, orbits, n);
        for (int i = 0; i < n; ++i) {
            const StarOrbit& a = orbits[i];
            const StarOrbit b = straightforwardStarOrbit(reference, speed, tick);
            // The step counts only for stars that have segments to draw; for the others the two
            // sides may differ in it.
            if (floatBits(a.radius) != floatBits(b.radius) || floatBits(a.angle) != floatBits(b.angle) ||
                floatBits(a.span) != floatBits(b.span) || a.segments != b.segments ||
                (b.segments > 0 && floatBits(a.step) != floatBits(b.step))) {
                return testing::AssertionFailure()
                       << "star " << done + i << " at speed " << speed << ", tick " << tick << ": angle "
                       << a.angle << " against " << b.angle << ", span " << a.span << " against " << b.span;
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(GalaxyMatchesReference, EveryStarOverASweepOfTicks) {
    StarRandom start;
    start.seed(0);
    for (float speed : kSpeeds) {
        // The 64-bit counter lets the loop end: the step after the last tick, 2130717397, goes
        // past the 32-bit maximum. The stride is 2^24 + 43, so the low bits change as well, which
        // a stride of 2^24 would leave fixed.
        for (std::int64_t tick = kMinTick; tick <= kMaxTick; tick += 16777259) {  // 256 ticks, odd stride
            // sameStars takes its sources by value, so start stays at the first star for every
            // tick and speed.
            ASSERT_TRUE(sameStars(start, start, speed, static_cast<std::int32_t>(tick), 5000));
        }
    }
}

TEST(GalaxyMatchesReference, EveryPossibleRadius) {
    // The radius comes from one 15-bit draw: all 32,768 of them, each at a
    // few ticks and speeds.
    const std::int32_t ticks[] = {0, 1, 9999, kMaxTick, kMinTick};
    for (std::uint32_t draw = 0; draw <= 32767; ++draw) {
        StarRandom start;
        // Bits 16 to 30 of the state are the draw that sets the radius. The low half cannot affect
        // that draw, but filling it varies the rest of the state from one radius to the next.
        start.seed(seedLandingOn((draw << 16) | (draw & 0xFFFFu)));
        for (float speed : kSpeeds) {
            for (std::int32_t tick : ticks) {
                // One star per call makes 32,768 x 6 speeds x 5 ticks = 983,040 comparisons, each
                // through a batch holding a single star.
                ASSERT_TRUE(sameStars(start, start, speed, tick, 1)) << "draw " << draw;
            }
        }
    }
}

}  // namespace
