// The galaxy's arithmetic below the frame: its constants, one star at a time,
// and the kernels that do the bulk of the work four lanes at a time. Each
// kernel has a portable version and, where the build and the CPU or browser
// allow, a vector one (AVX2, NEON or WebAssembly SIMD); a small table holds
// the ones in use, chosen once at start. A
// kernel either gives exactly what the C library would, or flags the lane as
// doubtful, and the generic code recomputes that lane one value at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/star_random.h"

// The longest straight segment of an arc, in radians.
constexpr double kMaxSegmentAngle = 0.05;

// How far a star's period taken as the square root of R^3 and the C
// library's pow may lead its angle or span apart, relative to the
// magnitudes involved (a few units in the last place, with room to spare).
constexpr double kPeriodSlack = 0x1p-49;

// Angles the vector trigonometry serves, in radians by magnitude: up to where
// its reduction by quarter turns stays exact enough (tick 2^31 at speed 1
// reaches about 2^36), and from where the C library is no faster.
constexpr double kVectorAngleMin = 0x1p-6;
constexpr double kVectorAngleLimit = 0x1p36;

// One star as it stands at the current tick.
struct StarOrbit {
    float radius;            // model units, 0.1 ... 7.1
    float angle;             // radians at the current tick, never reduced
    float span;              // radians covered in one tick
    std::int32_t segments;   // segments of the arc; none drawn when <= 0
    float step;              // radians per segment, valid when segments > 0
};

// Segments for an arc of `span` radians: one more than the whole 0.05-radian
// steps in it, counted with truncation toward zero, so a backward span of one
// step or more gets none.
std::int32_t segmentsForSpan(float span);

// A star's period, R^1.5 for a single-precision radius R, as the square root
// of R^3: R*R is exact, so this is within one unit in the last place of the
// true value, like the C library's pow, and three times cheaper.
double starPeriod(float radius);

// The star of `radius` and `startAngle` (radians), turned by `turned` =
// tick x orbitSpeed, at `speed` radians per tick at radius 1, with its period
// from the C library's pow: the definition every kernel must match.
StarOrbit starAtTickByPow(float radius, double startAngle, double turned, double speed);

// Four stars at the tick from their radii and starting angles: angles,
// spans, segment counts and steps through starPeriod. Returns a bit per lane
// whose angle or span might round differently with pow.
using StarsAtTickKernel = unsigned (*)(const float* radii, const double* startAngles, double turned,
                                       double speed, StarOrbit* orbits);

// Points on circles for a count that is a multiple of four:
// xs[i] = float(radii[i] * float(cos(angles[i]))), ys[i] likewise with sin.
// doubtful[i / 4] gets a bit per lane the kernel cannot vouch for.
using PointsOnCirclesKernel = void (*)(const float* angles, const float* radii, std::size_t count,
                                       float* xs, float* ys, std::uint8_t* doubtful);

unsigned starsAtTickPortable(const float* radii, const double* startAngles, double turned, double speed,
                             StarOrbit* orbits);
void pointsOnCirclesPortable(const float* angles, const float* radii, std::size_t count, float* xs,
                             float* ys, std::uint8_t* doubtful);

// The vector kernels, present when the build has the vector math library
// (on the page, in a module of their own that the page may load).
unsigned starsAtTickVector(const float* radii, const double* startAngles, double turned, double speed,
                           StarOrbit* orbits);
void pointsOnCirclesVector(const float* angles, const float* radii, std::size_t count, float* xs,
                           float* ys, std::uint8_t* doubtful);

struct GeometryKernels {
    StarsAtTickKernel starsAtTick;
    PointsOnCirclesKernel pointsOnCircles;
};

// Fills in the vector kernels where this build and the CPU or browser run
// them; on the page, loads them once.
bool vectorKernels(GeometryKernels& kernels);

// The kernels that this build and CPU support best.
GeometryKernels bestGeometryKernels();

// What the kernels are: "portable", or the vector architecture's name.
const char* geometryKernelsName(const GeometryKernels& kernels);

// The kernels in use: the best ones unless a test has installed others.
GeometryKernels& geometryKernels();

// The next `count` stars drawn from `random` (radius first, then starting
// angle), at `tick` and `orbitSpeed`, every value what pow would give.
// `orbits` has room for kStarBatch stars: the spare ones are scratch.
constexpr int kStarBatch = 16;  // the most stars one call places
void starsAtTick(StarRandom& random, float orbitSpeed, std::int32_t tick, StarOrbit* orbits, int count);
StarOrbit starAtTick(StarRandom& random, float orbitSpeed, std::int32_t tick);

// Points on circles for any count, each exactly as the C library gives it.
void pointsOnCircles(const float* angles, const float* radii, std::size_t count, float* xs, float* ys);
