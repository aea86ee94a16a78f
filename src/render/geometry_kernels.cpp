#include "render/geometry_kernels.h"

#include <cmath>

#include "render/c_library_math.h"

namespace {

constexpr double kRadiusSpread = 7.0;    // model units
constexpr double kInnerRadius = 0.1f;    // the single 0.1, widened
constexpr double kPi = 3.14159;          // the layout's own pi, not M_PI
constexpr double kKeplerExponent = 1.5;  // angular speed falls as R^-1.5

// Whether every double within `error` of `value` rounds to the same single:
// rounding is monotonic, so the two ends of the interval decide it.
bool roundsSurely(double value, double error) {
    return static_cast<float>(value - error) == static_cast<float>(value + error);
}

// The star from its angle and span, both still in double.
StarOrbit finishStar(float radius, double angle, double span) {
    StarOrbit orbit{};
    orbit.radius = radius;
    orbit.angle = static_cast<float>(angle);
    orbit.span = static_cast<float>(span);
    orbit.segments = segmentsForSpan(orbit.span);
    if (orbit.segments > 0) {
        orbit.step = static_cast<float>(static_cast<double>(orbit.span) / orbit.segments);
    }
    return orbit;
}

// One point, with the C library's cosine and sine.
void pointOnCircle(float angle, float radius, float& x, float& y) {
    const double wideRadius = radius;
    double sine = 0.0;
    double cosine = 0.0;
    librarySinCos(angle, sine, cosine);
    x = static_cast<float>(wideRadius * static_cast<float>(cosine));
    y = static_cast<float>(wideRadius * static_cast<float>(sine));
}

}  // namespace

std::int32_t segmentsForSpan(float span) {
    // |span| stays below 1e6 for any orbit speed the keys can reach, so the
    // count fits.
    return 1 - static_cast<std::int32_t>(std::trunc(static_cast<double>(span) / -kMaxSegmentAngle));
}

double starPeriod(float radius) {
    const double r = radius;
    return std::sqrt(r * r * r);
}

StarOrbit starAtTickByPow(float radius, double startAngle, double turned, double speed) {
    const double period = libraryPow(static_cast<double>(radius), kKeplerExponent);
    return finishStar(radius, startAngle + turned / period, speed / period);
}

unsigned starsAtTickPortable(const float* radii, const double* startAngles, double turned, double speed,
                             StarOrbit* orbits) {
    unsigned doubtful = 0;
    for (int lane = 0; lane < 4; ++lane) {
        const double period = starPeriod(radii[lane]);
        const double travelled = turned / period;
        const double angle = startAngles[lane] + travelled;
        const double span = speed / period;
        // The two periods differ by one unit in the last place at most, so
        // each quotient and sum differs by a few units of its own.
        if (!roundsSurely(angle, kPeriodSlack * (std::fabs(travelled) + std::fabs(angle))) ||
            !roundsSurely(span, kPeriodSlack * std::fabs(span))) {
            doubtful |= 1u << lane;
        }
        orbits[lane] = finishStar(radii[lane], angle, span);
    }
    return doubtful;
}

void pointsOnCirclesPortable(const float* angles, const float* radii, std::size_t count, float* xs,
                             float* ys, std::uint8_t* doubtful) {
    for (std::size_t i = 0; i < count; ++i) {
        pointOnCircle(angles[i], radii[i], xs[i], ys[i]);
    }
    for (std::size_t group = 0; group < count / 4; ++group) {
        doubtful[group] = 0;
    }
}

#if defined(TARVENIL_HAVE_VECTOR_MATH) && !defined(__EMSCRIPTEN__)
bool vectorKernels(GeometryKernels& kernels) {
#if defined(__x86_64__) || defined(_M_X64)
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) {
        return false;
    }
#endif
    // Every arm64 CPU has NEON.
    kernels = {starsAtTickVector, pointsOnCirclesVector};
    return true;
}
#elif !defined(TARVENIL_HAVE_VECTOR_MATH)
bool vectorKernels(GeometryKernels&) { return false; }
#endif

GeometryKernels bestGeometryKernels() {
    GeometryKernels vector{};
    if (vectorKernels(vector)) {
        return vector;
    }
    return {starsAtTickPortable, pointsOnCirclesPortable};
}

const char* geometryKernelsName(const GeometryKernels& kernels) {
    if (kernels.pointsOnCircles == pointsOnCirclesPortable) {
        return "portable";
    }
#if defined(__EMSCRIPTEN__)
    return "vector (WebAssembly SIMD)";
#elif defined(__aarch64__)
    return "vector (NEON)";
#else
    return "vector (AVX2)";
#endif
}

GeometryKernels& geometryKernels() {
    static GeometryKernels inUse = bestGeometryKernels();
    return inUse;
}

void starsAtTick(StarRandom& random, float orbitSpeed, std::int32_t tick, StarOrbit* orbits, int count) {
    // Whole groups of four: the spare lanes get a harmless radius and angle.
    float radii[kStarBatch];
    double startAngles[kStarBatch];
    int i = 0;
    for (; i < count; ++i) {
        radii[i] = static_cast<float>(random.unitRandom() * kRadiusSpread + kInnerRadius);
        startAngles[i] = 2.0 * (random.unitRandom() * kPi);
    }
    for (; i % 4 != 0; ++i) {
        radii[i] = 1.0f;
        startAngles[i] = 0.0;
    }
    const double speed = orbitSpeed;
    const double turned = static_cast<double>(tick) * speed;
    const StarsAtTickKernel kernel = geometryKernels().starsAtTick;
    for (int group = 0; group < count; group += 4) {
        const unsigned doubtful = kernel(radii + group, startAngles + group, turned, speed, orbits + group);
        for (int lane = 0; doubtful != 0 && lane < 4; ++lane) {
            if (doubtful & (1u << lane)) {
                const int star = group + lane;
                orbits[star] = starAtTickByPow(radii[star], startAngles[star], turned, speed);
            }
        }
    }
}

StarOrbit starAtTick(StarRandom& random, float orbitSpeed, std::int32_t tick) {
    StarOrbit orbits[kStarBatch];
    starsAtTick(random, orbitSpeed, tick, orbits, 1);
    return orbits[0];
}

void pointsOnCircles(const float* angles, const float* radii, std::size_t count, float* xs, float* ys) {
    constexpr std::size_t kBlock = 256;  // points per call into the kernel
    std::uint8_t doubtful[kBlock / 4];
    const PointsOnCirclesKernel kernel = geometryKernels().pointsOnCircles;
    const std::size_t whole = count - count % 4;
    for (std::size_t start = 0; start < whole; start += kBlock) {
        const std::size_t n = whole - start < kBlock ? whole - start : kBlock;
        kernel(angles + start, radii + start, n, xs + start, ys + start, doubtful);
        for (std::size_t group = 0; group < n / 4; ++group) {
            for (std::size_t lane = 0; doubtful[group] != 0 && lane < 4; ++lane) {
                if (doubtful[group] & (1u << lane)) {
                    const std::size_t i = start + 4 * group + lane;
                    pointOnCircle(angles[i], radii[i], xs[i], ys[i]);
                }
            }
        }
    }
    for (std::size_t i = whole; i < count; ++i) {
        pointOnCircle(angles[i], radii[i], xs[i], ys[i]);
    }
}
