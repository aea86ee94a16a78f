/*
 * Pins down the streaks of a galaxy frame, both as drawn segments and as the per-star values
 * behind them. frameSegments runs the whole generator and pairs the vertices from its callback
 * into segments, while other checks call starAtTick on a random source seeded with 0, which yields
 * the same stars in the same order. Because the two routes agree, a test can walk stars beside a
 * frame's segments or add up their counts. Each starAtTick call advances the source it is given,
 * so a test must seed again to return to the first star.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/gl_api.h"
#include "app/scene_state.h"
#include "float_bits.h"
#include "input/controls.h"
#include "render/galaxy_geometry.h"
#include "render/geometry_kernels.h"
#include "seed_landing.h"

namespace {

// The exact totals below, such as 10743 and 4689, hold for this number of stars only.
constexpr int kStars = 5000;

struct Segment {
    float x1, y1, x2, y2;
    bool zeroLength() const { return x1 == x2 && y1 == y2; }
    // One operand of each subtraction is widened first, so the tiny differences are not rounded to
    // single precision.
    double length() const { return std::hypot(double(x2) - x1, double(y2) - y1); }
};

// One frame's segments, in drawing order.
std::vector<Segment> frameSegments(float orbitSpeed, std::int32_t tick, int stars = kStars) {
    std::vector<float> coordinates;
    generateGalaxy(stars, orbitSpeed, tick, [&](float x, float y) {
        coordinates.push_back(x);
        coordinates.push_back(y);
    });
    std::vector<Segment> segments;
    // Written as an addition because size() - 3 would wrap around for an empty frame. Leftover
    // coordinates are skipped here and reported by the check after the loop.
    for (std::size_t i = 0; i + 3 < coordinates.size(); i += 4) {
        segments.push_back({coordinates[i], coordinates[i + 1], coordinates[i + 2], coordinates[i + 3]});
    }
    EXPECT_EQ(0u, coordinates.size() % 4) << "vertices must come in pairs";
    return segments;
}

// The orbit speed after `presses` presses of an arrow key from the start.
float speedAfter(int key, int presses) {
    // The presses are replayed, not computed, because single-precision rounding adds up: 100 Right
    // presses from 0.1 end at 0.2000002, and 100 Left presses end just below zero.
    SceneState state;
    for (int i = 0; i < presses; ++i) {
        applySpecialKey(state, key);
    }
    return state.orbitSpeed;
}

TEST(GalaxyGeometry, FirstTwoStarsAtTheStart) {
    StarRandom random;
    random.seed(0);
    const StarOrbit first = starAtTick(random, 0.1f, 0);
    EXPECT_FLOAT_BITS(0.10811792f, first.radius);
    EXPECT_FLOAT_BITS(1.4801435f, first.angle);
    EXPECT_FLOAT_BITS(2.8128946f, first.span);
    EXPECT_EQ(57, first.segments);

    // The same source carries on from where the first star left it, so the order of these two
    // calls matters.
    const StarOrbit second = starAtTick(random, 0.1f, 0);
    EXPECT_FLOAT_BITS(4.6370649f, second.radius);
    EXPECT_NEAR(0.0100146, second.span, 5e-8);
    EXPECT_EQ(1, second.segments);

    // The two stars give 57 + 1 = 58 segments, the first star's leading, so segments[0] starts at
    // radius 0.108 and angle 1.480.
    const std::vector<Segment> segments = frameSegments(0.1f, 0, 2);
    ASSERT_EQ(58u, segments.size());
    EXPECT_NEAR(0.0097878, segments[0].x1, 5e-8);
    EXPECT_NEAR(0.1076740, segments[0].y1, 5e-8);
    EXPECT_NEAR(0.0044644, segments[0].x2, 5e-8);
    EXPECT_NEAR(0.1080257, segments[0].y2, 5e-8);
}

// The expected counts are span / 0.05, truncated, plus one: 0.12 gives 2.4, then 2, then 3, and
// -0.12 gives -2.4, then -2, then -1. Truncation is why spans between -0.05 and 0 still get one
// segment, where rounding down would give none.
TEST(GalaxyGeometry, SegmentCountTruncatesTowardZero) {
    struct Case {
        float span;
        std::int32_t segments;
    };
    const Case cases[] = {
        {0.0f, 1},     {0.0499f, 1},     {0.05f, 2},  // 0.05f lies just above 0.05
        {0.12f, 3},    {3.1622777f, 64}, {-0.03f, 1}, {-0.0499f, 1},
        {-0.05f, 0},   {-0.12f, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.segments, segmentsForSpan(c.span)) << "span " << c.span;
    }
}

TEST(GalaxyGeometry, InnermostAndOutermostStars) {
    // First draws of 0 and 32767: the radius extremes 0.1 and 7.1.
    struct Case {
        std::uint32_t landingState;
        float radius;
        float span;
        std::int32_t segments;
    };
    // The spans fit speed / radius^1.5: 0.1 / 0.1^1.5 is 3.162, hence 64 segments, and 0.1 /
    // 7.1^1.5 is 0.0053, hence one.
    const Case cases[] = {
        {0x00000000u, 0.1f, 3.1622777f, 64},
        {0x7FFF0000u, 7.1f, 0.0052858214f, 1},
    };
    for (const Case& c : cases) {
        StarRandom random;
        random.seed(seedLandingOn(c.landingState));
        const StarOrbit orbit = starAtTick(random, 0.1f, 0);
        EXPECT_FLOAT_BITS(c.radius, orbit.radius);
        EXPECT_FLOAT_BITS(c.span, orbit.span);
        EXPECT_EQ(c.segments, orbit.segments);
    }
}

// A star's span follows from its speed and radius, and the tick only turns its start angle, so
// even the extreme ticks must leave the total alone.
TEST(GalaxyGeometry, SegmentsPerFrameDependOnSpeedNotTick) {
    struct Case {
        float orbitSpeed;
        std::int32_t tick;
        std::size_t segments;
    };
    const float twiceTheSpeed = speedAfter(GLUT_KEY_RIGHT, 100);
    EXPECT_FLOAT_BITS(0.2000002f, twiceTheSpeed);
    const Case cases[] = {
        {0.1f, 0, 10743},
        {0.1f, 123456, 10743},
        {0.1f, std::numeric_limits<std::int32_t>::max(), 10743},
        {0.1f, std::numeric_limits<std::int32_t>::min(), 10743},
        {twiceTheSpeed, 0, 17590},
    };
    for (const Case& c : cases) {
        const std::vector<Segment> segments = frameSegments(c.orbitSpeed, c.tick);
        EXPECT_EQ(c.segments, segments.size()) << "speed " << c.orbitSpeed << " tick " << c.tick;
        for (const Segment& s : segments) {
            ASSERT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) &&
                        std::isfinite(s.y2));
        }
    }
}

TEST(GalaxyGeometry, SameTickAndSpeedGiveTheSameFrameBitForBit) {
    const std::vector<Segment> first = frameSegments(0.1f, 777);
    frameSegments(0.3f, 5);  // a different frame in between must not disturb the next one
    const std::vector<Segment> again = frameSegments(0.1f, 777);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(floatBits(first[i].x1), floatBits(again[i].x1)) << i;
        ASSERT_EQ(floatBits(first[i].y1), floatBits(again[i].y1)) << i;
        ASSERT_EQ(floatBits(first[i].x2), floatBits(again[i].x2)) << i;
        ASSERT_EQ(floatBits(first[i].y2), floatBits(again[i].y2)) << i;
    }
    // Without this, a generator that ignored the tick would pass the comparison above.
    EXPECT_NE(floatBits(first[0].x1), floatBits(frameSegments(0.1f, 778)[0].x1));
}

// A span of 0 still counts as one segment, so resting stars are emitted with both ends on the same
// point.
TEST(GalaxyGeometry, ZeroSpeedGivesOneZeroLengthSegmentPerStar) {
    const std::vector<Segment> segments = frameSegments(0.0f, 1000);
    ASSERT_EQ(5000u, segments.size());
    for (const Segment& s : segments) {
        ASSERT_TRUE(s.zeroLength());
    }
    const std::vector<Segment> atStart = frameSegments(0.0f, 0);
    EXPECT_EQ(floatBits(atStart[0].x1), floatBits(segments[0].x1));
}

TEST(GalaxyGeometry, TinyNegativeSpeedAfterHundredLeftPresses) {
    const float speed = speedAfter(GLUT_KEY_LEFT, 100);
    EXPECT_FLOAT_BITS(-2.5844201e-8f, speed);
    const std::vector<Segment> segments = frameSegments(speed, 0);
    ASSERT_EQ(5000u, segments.size());

    // The step is far below the spacing of single-precision angles: mostly
    // the segment's end angle rounds back onto its start.
    int endOnStart = 0;
    StarRandom random;
    random.seed(0);
    // Walking stars and segments in step works only while every star yields exactly one segment,
    // which the first assertion in the loop enforces.
    for (const Segment& s : segments) {
        const StarOrbit orbit = starAtTick(random, speed, 0);
        ASSERT_EQ(1, orbit.segments);
        // The sum is made in double and rounded once to float; adding in single precision could
        // land on another value.
        const float end = static_cast<float>(double(orbit.angle) + orbit.step);
        if (end == orbit.angle) {
            ++endOnStart;
            EXPECT_TRUE(s.zeroLength());
        } else {
            // The cross product of start and end is negative for a clockwise turn. Zero is
            // allowed, since rounding the coordinates can flatten so small a turn.
            EXPECT_LE(double(s.x1) * s.y2 - double(s.y1) * s.x2, 0.0) << "runs backward";
        }
        EXPECT_LT(s.length(), 2.5e-7);
    }
    EXPECT_EQ(4689, endOnStart);
}

TEST(GalaxyGeometry, NegativeSpeedDropsStarsWithABackwardSpanOfOneStepOrMore) {
    for (float speed : {-0.001f, -0.01f, -0.1f, -0.5f}) {
        std::size_t expectedSegments = 0;
        int drawnStars = 0;
        int dropped = 0;
        StarRandom random;
        random.seed(0);
        for (int i = 0; i < kStars; ++i) {
            const StarOrbit orbit = starAtTick(random, speed, 0);
            ASSERT_LT(orbit.span, 0.0f);
            // Both directions are checked: a span of -0.05 or beyond gives a count of zero or
            // less, and a shorter backward span does not.
            ASSERT_EQ(orbit.span <= -0.05f, orbit.segments <= 0) << "span " << orbit.span;
            if (orbit.segments > 0) {
                ASSERT_EQ(1, orbit.segments);
                expectedSegments += 1;
                ++drawnStars;
            } else {
                ++dropped;
            }
        }
        EXPECT_EQ(expectedSegments, frameSegments(speed, 0).size()) << "speed " << speed;
        EXPECT_EQ(kStars, drawnStars + dropped);
        // Slower speeds need not drop any star: at -0.001 even the innermost radius, 0.1, has a
        // span of only -0.032.
        if (speed <= -0.1f) {
            EXPECT_GT(dropped, 0) << "the fast inner stars vanish first";
        }
    }
    // A backward arc: its end lies clockwise of its start.
    const Segment s = frameSegments(-0.01f, 0).front();
    // The first star has a span of about -0.28 at this speed and is dropped, so the front segment
    // belongs to the second star.
    EXPECT_LT(double(s.x1) * s.y2 - double(s.y1) * s.x2, 0.0);
}

TEST(GalaxyGeometry, PositiveSpeedStreaksRunCounterClockwise) {
    for (const Segment& s : frameSegments(0.1f, 0, 50)) {
        // A zero-length segment has a cross product of 0 and no direction to check.
        if (!s.zeroLength()) {
            ASSERT_GT(double(s.x1) * s.y2 - double(s.y1) * s.x2, 0.0);
        }
    }
}

}  // namespace
