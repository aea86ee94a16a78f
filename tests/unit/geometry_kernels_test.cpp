// The kernel table and what the generic geometry does with a kernel's
// doubtful lanes: a kernel is trusted only where it does not flag a lane,
// and every flagged lane is recomputed exactly, one value at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <vector>

#include "float_bits.h"
#include "frame_digest_table.h"
#include "render/c_library_math.h"
#include "render/geometry_kernels.h"
#include "seed_landing.h"
#include "straightforward_galaxy.h"

namespace {

// Each test may install kernels of its own; the best ones come back after.
class KernelTableTest : public ::testing::Test {
protected:
    void TearDown() override { geometryKernels() = bestGeometryKernels(); }
};

// The star kernels this build and CPU can run.
std::vector<StarsAtTickKernel> runnableStarKernels() {
    std::vector<StarsAtTickKernel> kernels = {starsAtTickPortable};
    if (bestGeometryKernels().starsAtTick != starsAtTickPortable) {
        kernels.push_back(bestGeometryKernels().starsAtTick);
    }
    return kernels;
}

// A build with the vector path uses it wherever the target runs it: on
// x86-64 CPUs with AVX2 and FMA (under Wine too), on every arm64 CPU, and in
// every engine with WebAssembly SIMD (Node's too). The output says which.
// A build that asked for the vector path and lost it fails here.
TEST(KernelChoice, VectorKernelsWhereverTheTargetRunsThem) {
#if defined(TARVENIL_HAS_VECTOR_PATH)
#if defined(__x86_64__) || defined(_M_X64)
    const bool capable = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    const char* vectorName = "vector (AVX2)";
#elif defined(__aarch64__)
    const bool capable = true;
    const char* vectorName = "vector (NEON)";
#else
    const bool capable = true;
    const char* vectorName = "vector (WebAssembly SIMD)";
#endif
    const GeometryKernels best = bestGeometryKernels();
    std::cout << "kernels in use: " << geometryKernelsName(best) << "\n";
    EXPECT_STREQ(capable ? vectorName : "portable", geometryKernelsName(best));
    EXPECT_EQ(capable, best.starsAtTick != starsAtTickPortable);
#elif defined(TARVENIL_LOST_VECTOR_PATH)
    FAIL() << "configured for the vector path but built without it: xsimd 13 was neither found nor "
              "downloaded (the configure's warning says why)";
#else
    GTEST_SKIP() << "this build has no vector path";
#endif
}

// A star where the period as the square root of R^3 and as pow differ in the
// last bit of the angle: its radius draw leaves the random source at
// (6211 << 16) | 6211, and at tick 97164 and speed 0.1 pow gives 5704.86279
// where the square root would give 5704.86328. Only the kernels' rounding
// guard sends it to pow.
TEST_F(KernelTableTest, EveryStarKernelGuardsItsSquareRootAgainstPow) {
    for (StarsAtTickKernel kernel : runnableStarKernels()) {
        geometryKernels().starsAtTick = kernel;
        StarRandom random;
        random.seed(seedLandingOn((6211u << 16) | 6211u));
        const StarOrbit orbit = starAtTick(random, 0.1f, 97164);
        EXPECT_FLOAT_BITS(5704.86279f, orbit.angle)
            << (kernel == starsAtTickPortable ? "portable kernel" : "vector kernel");
    }
}

// Random stars at random ticks and speeds, far beyond the frames the table
// holds (the keys step the speed by 0.001 from 0.1): every lane a star kernel
// vouches for is pow's definition, bit for bit, and a lane it doubts is
// recomputed anyway. Seeded, so a failure repeats.
TEST(StarsAtTick, EveryLaneAKernelVouchesForAtRandomIsPows) {
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<std::int32_t> ticks(std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max());
    for (StarsAtTickKernel kernel : runnableStarKernels()) {
        std::size_t vouched = 0;
        std::size_t mismatches = 0;
        for (int group = 0; group < 100000; ++group) {
            float radii[4];
            double startAngles[4];
            for (int lane = 0; lane < 4; ++lane) {
                radii[lane] = static_cast<float>(unit(random) * 7.0 + 0.1);
                startAngles[lane] = 2.0 * (unit(random) * 3.14159);
            }
            // Both signs, magnitudes from 2^-20 to 2^4 radians a tick.
            const float speed = static_cast<float>((unit(random) < 0.5 ? -1.0 : 1.0) *
                                                   std::exp2(unit(random) * 24.0 - 20.0));
            const double turned = static_cast<double>(ticks(random)) * speed;
            StarOrbit orbits[4];
            const unsigned doubtful = kernel(radii, startAngles, turned, speed, orbits);
            for (int lane = 0; lane < 4; ++lane) {
                if (doubtful & (1u << lane)) {
                    continue;
                }
                ++vouched;
                const StarOrbit expected = starAtTickByPow(radii[lane], startAngles[lane], turned, speed);
                const StarOrbit& actual = orbits[lane];
                if ((floatBits(expected.angle) != floatBits(actual.angle) ||
                     floatBits(expected.span) != floatBits(actual.span) || expected.segments != actual.segments ||
                     floatBits(expected.step) != floatBits(actual.step)) &&
                    mismatches++ < 3) {
                    ADD_FAILURE() << (kernel == starsAtTickPortable ? "portable" : "vector") << " kernel, radius "
                                  << radii[lane] << ", speed " << speed << ", turned " << turned << ": angle "
                                  << actual.angle << " span " << actual.span << " segments " << actual.segments
                                  << " step " << actual.step << " where pow gives " << expected.angle << " "
                                  << expected.span << " " << expected.segments << " " << expected.step;
                }
            }
        }
        EXPECT_EQ(0u, mismatches) << "of " << vouched << " lanes vouched for";
        EXPECT_GT(vouched, 390000u) << "the kernel doubts far more lanes than its guard should";
    }
}

// Garbage in every lane, and lanes 1 and 2 of each group flagged.
constexpr unsigned kFlaggedLanes = 0b0110;
constexpr float kGarbage = -999.0f;

unsigned garbageStars(const float*, const double*, double, double, StarOrbit* orbits) {
    for (int lane = 0; lane < 4; ++lane) {
        orbits[lane] = StarOrbit{kGarbage, kGarbage, kGarbage, 1, kGarbage};
    }
    return kFlaggedLanes;
}

void garbagePoints(const float*, const float*, std::size_t count, float* xs, float* ys,
                   std::uint8_t* doubtful) {
    for (std::size_t i = 0; i < count; ++i) {
        xs[i] = ys[i] = kGarbage;
    }
    for (std::size_t group = 0; group < count / 4; ++group) {
        doubtful[group] = kFlaggedLanes;
    }
}

bool flagged(std::size_t index) { return (kFlaggedLanes >> (index % 4)) & 1u; }

TEST_F(KernelTableTest, FlaggedStarsAndOnlyThoseAreRecomputedWithPow) {
    geometryKernels().starsAtTick = garbageStars;
    StarRandom random;
    random.seed(0);
    StarOrbit orbits[kStarBatch];
    starsAtTick(random, 0.1f, 123456, orbits, kStarBatch);
    StarRandom reference;
    reference.seed(0);
    for (int i = 0; i < kStarBatch; ++i) {
        const StarOrbit expected = straightforwardStarOrbit(reference, 0.1f, 123456);
        const float expectedAngle = flagged(i) ? expected.angle : kGarbage;
        EXPECT_FLOAT_BITS(expectedAngle, orbits[i].angle) << "star " << i;
        EXPECT_FLOAT_BITS(flagged(i) ? expected.step : kGarbage, orbits[i].step) << "star " << i;
    }
}

TEST_F(KernelTableTest, FlaggedPointsAndOnlyThoseAreRecomputedByTheCLibrary) {
    geometryKernels().pointsOnCircles = garbagePoints;
    const std::size_t count = 14;  // three whole groups and two points over
    std::vector<float> angles(count), radii(count), xs(count), ys(count);
    for (std::size_t i = 0; i < count; ++i) {
        angles[i] = 0.37f * static_cast<float>(i) - 2.0f;
        radii[i] = 0.5f + static_cast<float>(i);
    }
    pointsOnCircles(angles.data(), radii.data(), count, xs.data(), ys.data());
    for (std::size_t i = 0; i < count; ++i) {
        const double angle = angles[i];
        const double radius = radii[i];
        const bool recomputed = flagged(i) || i >= 12;  // the kernel never sees the last two
        EXPECT_FLOAT_BITS(recomputed ? static_cast<float>(radius * static_cast<float>(libraryCos(angle))) : kGarbage,
                          xs[i]);
        EXPECT_FLOAT_BITS(recomputed ? static_cast<float>(radius * static_cast<float>(librarySin(angle))) : kGarbage,
                          ys[i]);
    }
}

// Angles at the edges of the range the vector trigonometry serves, from 2^-6
// to 2^36 radians, and far past them, in both signs, each alone among
// ordinary angles in a group of four and in a lane of its own, so that a
// lane handed back when it need not be, or kept when it must not be, or mixed
// up with another, shows. `edge` marks the lanes that hold them.
struct EdgeAngles {
    std::vector<float> angles;
    std::vector<float> radii;
    std::vector<bool> edge;
};

EdgeAngles edgeAngles() {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float limit = static_cast<float>(kVectorAngleLimit);
    const float least = static_cast<float>(kVectorAngleMin);
    const float edges[] = {limit,
                           std::nextafter(limit, 0.0f),
                           std::nextafter(limit, kInfinity),
                           0x1p40f,
                           std::numeric_limits<float>::max(),
                           least,
                           std::nextafter(least, 0.0f),
                           std::nextafter(least, kInfinity),
                           0.0f,
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min()};
    const float ordinary[] = {1.25f, -2.5f, 0.75f, 3.0f};
    EdgeAngles table;
    for (float sign : {1.0f, -1.0f}) {
        for (float edge : edges) {
            const std::size_t lane = table.angles.size() / 4 % 4;
            for (std::size_t i = 0; i < 4; ++i) {
                table.angles.push_back(i == lane ? sign * edge : ordinary[i]);
                table.edge.push_back(i == lane);
                table.radii.push_back(0.1f + 0.7f * static_cast<float>(table.radii.size() % 11));
            }
        }
    }
    return table;
}

TEST(PointsOnCircles, AtTheEdgesOfTheVectorRangeAreTheCLibrarys) {
    EdgeAngles table = edgeAngles();
    const std::size_t count = table.angles.size();
    std::vector<float> xs(count), ys(count);
    pointsOnCircles(table.angles.data(), table.radii.data(), count, xs.data(), ys.data());
    for (std::size_t i = 0; i < count; ++i) {
        const double angle = table.angles[i];
        const double radius = table.radii[i];
        EXPECT_FLOAT_BITS(static_cast<float>(radius * static_cast<float>(libraryCos(angle))), xs[i])
            << "cosine at " << table.angles[i] << " rad, lane " << i % 4;
        EXPECT_FLOAT_BITS(static_cast<float>(radius * static_cast<float>(librarySin(angle))), ys[i])
            << "sine at " << table.angles[i] << " rad, lane " << i % 4;
    }
}

// Angles of every magnitude a single can hold, both signs, a few million
// apart in their bits: each point is the C library's own cosine and sine, as
// the separate calls give them, whether the kernel, sincos or the two calls
// made it.
TEST(PointsOnCircles, ASweepOfEveryMagnitudeIsTheCLibrarys) {
    constexpr std::uint32_t kStride = 4093;  // prime, so the low bits vary too
    constexpr std::size_t kChunk = 4096;
    const std::uint32_t last = floatBits(std::numeric_limits<float>::max());
    std::vector<float> angles(kChunk), radii(kChunk), xs(kChunk), ys(kChunk);
    std::size_t swept = 0;
    std::size_t mismatches = 0;
    for (std::uint32_t sign : {0u, 0x80000000u}) {
        for (std::uint32_t bits = 0; bits <= last - kStride;) {
            std::size_t count = 0;
            for (; count < kChunk && bits <= last - kStride; ++count, bits += kStride) {
                angles[count] = floatFromBits(bits | sign);
                radii[count] = 0.1f + 0.7f * static_cast<float>(count % 11);
            }
            pointsOnCircles(angles.data(), radii.data(), count, xs.data(), ys.data());
            for (std::size_t i = 0; i < count; ++i) {
                const double angle = angles[i];
                const double radius = radii[i];
                const float x = static_cast<float>(radius * static_cast<float>(libraryCos(angle)));
                const float y = static_cast<float>(radius * static_cast<float>(librarySin(angle)));
                if ((floatBits(x) != floatBits(xs[i]) || floatBits(y) != floatBits(ys[i])) && mismatches++ < 3) {
                    ADD_FAILURE() << "at " << angles[i] << " rad: " << xs[i] << ", " << ys[i]
                                  << " where the C library gives " << x << ", " << y;
                }
            }
            swept += count;
        }
    }
    EXPECT_EQ(0u, mismatches) << "of " << swept << " angles";
}

// The vector kernel vouches for no lane outside the range it serves, which
// its exhaustive proof does not cover, and for the ordinary lanes beside them.
TEST(PointsOnCircles, TheVectorKernelHandsBackEveryLaneOutsideItsRange) {
    const PointsOnCirclesKernel kernel = bestGeometryKernels().pointsOnCircles;
    if (kernel == pointsOnCirclesPortable) {
        GTEST_SKIP() << "the portable kernel vouches for every lane, being the C library";
    }
    EdgeAngles table = edgeAngles();
    const std::size_t count = table.angles.size();
    std::vector<float> xs(count), ys(count);
    std::vector<std::uint8_t> doubtful(count / 4);
    kernel(table.angles.data(), table.radii.data(), count, xs.data(), ys.data(), doubtful.data());
    for (std::size_t i = 0; i < count; ++i) {
        const double magnitude = std::fabs(table.angles[i]);
        const bool handedBack = (doubtful[i / 4] >> (i % 4)) & 1u;
        if (magnitude < kVectorAngleMin || magnitude >= kVectorAngleLimit) {
            EXPECT_TRUE(handedBack) << table.angles[i] << " rad, outside the range, kept in lane " << i % 4;
        } else if (!table.edge[i]) {
            EXPECT_FALSE(handedBack) << "the ordinary " << table.angles[i] << " rad handed back in lane " << i % 4;
        }
    }
}

// Kernels that vouch for nothing leave the whole frame to the one-at-a-time
// arithmetic, which alone must give the same frames.
unsigned doubtEveryStar(const float* radii, const double* startAngles, double turned, double speed,
                        StarOrbit* orbits) {
    garbageStars(radii, startAngles, turned, speed, orbits);
    return 0xFu;
}

void doubtEveryPoint(const float* angles, const float* radii, std::size_t count, float* xs, float* ys,
                     std::uint8_t* doubtful) {
    garbagePoints(angles, radii, count, xs, ys, doubtful);
    for (std::size_t group = 0; group < count / 4; ++group) {
        doubtful[group] = 0xFu;
    }
}

TEST_F(KernelTableTest, FramesFromTheFallbackAloneMatchTheTable) {
    geometryKernels() = GeometryKernels{doubtEveryStar, doubtEveryPoint};
    for (const FrameDigestRow& row : kFrameDigestTable) {
        if (row.run.frames <= 10) {
            EXPECT_TRUE(row.digest == digestFrames(row.run)) << "frames from tick " << row.run.firstTick;
        }
    }
}

}  // namespace
