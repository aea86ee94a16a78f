// The shipped geometry against the straightforward one: the same vertices,
// bit for bit, over ticks and speeds that stress every rounding step.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "float_bits.h"
#include "render/galaxy_geometry.h"
#include "seed_landing.h"
#include "straightforward_galaxy.h"

namespace {

constexpr std::int32_t kMaxTick = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinTick = std::numeric_limits<std::int32_t>::min();

// 100 Right presses from the start, and 100 Left presses.
const float kSpeeds[] = {0.1f, 0.2000002f, 1.0f, 0.0f, -2.5844201e-8f, -0.5f};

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
            ASSERT_EQ(reference.size(), shipped.size()) << "speed " << speed << " tick " << tick;
            for (std::size_t i = 0; i < reference.size(); ++i) {
                ASSERT_EQ(reference[i], shipped[i])
                    << "speed " << speed << " tick " << tick << " coordinate " << i;
            }
        }
    }
}

TEST(GalaxyMatchesReference, EveryStarOverASweepOfTicks) {
    for (float speed : kSpeeds) {
        for (std::int64_t tick = kMinTick; tick <= kMaxTick; tick += 16777259) {  // 256 ticks, odd stride
            StarRandom shipped;
            StarRandom reference;
            shipped.seed(0);
            reference.seed(0);
            for (int star = 0; star < 5000; ++star) {
                const StarOrbit a = nextStarOrbit(shipped, speed, static_cast<std::int32_t>(tick));
                const StarOrbit b = straightforwardStarOrbit(reference, speed, static_cast<std::int32_t>(tick));
                ASSERT_EQ(floatBits(b.angle), floatBits(a.angle)) << "star " << star << " tick " << tick;
                ASSERT_EQ(floatBits(b.span), floatBits(a.span)) << "star " << star << " tick " << tick;
                ASSERT_EQ(b.segments, a.segments);
                ASSERT_EQ(floatBits(b.step), floatBits(a.step));
            }
        }
    }
}

TEST(GalaxyMatchesReference, EveryPossibleRadius) {
    // The radius comes from one 15-bit draw: all 32,768 of them, each at a
    // few ticks and speeds.
    const std::int32_t ticks[] = {0, 1, 9999, kMaxTick, kMinTick};
    for (std::uint32_t draw = 0; draw <= 32767; ++draw) {
        for (float speed : kSpeeds) {
            for (std::int32_t tick : ticks) {
                StarRandom shipped;
                shipped.seed(seedLandingOn((draw << 16) | (draw & 0xFFFFu)));
                StarRandom reference = shipped;
                const StarOrbit a = nextStarOrbit(shipped, speed, tick);
                const StarOrbit b = straightforwardStarOrbit(reference, speed, tick);
                ASSERT_EQ(floatBits(b.radius), floatBits(a.radius)) << "draw " << draw;
                ASSERT_EQ(floatBits(b.angle), floatBits(a.angle)) << "draw " << draw << " tick " << tick;
                ASSERT_EQ(floatBits(b.span), floatBits(a.span)) << "draw " << draw << " speed " << speed;
            }
        }
    }
}

}  // namespace
