#include "render/galaxy_geometry.h"

#include <cmath>

#include "render/c_library_math.h"
#include "render/circle_points.h"
#include "render/galaxy_avx2.h"
#include "render/vector_path.h"

namespace {
constexpr double kRadiusSpread = 7.0;          // model units
constexpr double kInnerRadius = 0.1f;          // the single 0.1, widened
constexpr double kPi = 3.14159;                // the layout's own pi, not M_PI
constexpr double kKeplerExponent = 1.5;        // angular speed falls as R^-1.5

// R^1.5 for a single-precision R, as the square root of R^3: R*R is exact
// (48 significant bits), so the result is within one unit in the last place
// of the true value, like the C library's pow, and three times cheaper.
double keplerFactor(float radius) {
    const double r = radius;
    return std::sqrt(r * r * r);
}

// Whether every double within `error` of `value` rounds to the same single:
// rounding is monotonic, so the two ends of the interval decide it.
bool roundsSurely(double value, double error) {
    return static_cast<float>(value - error) == static_cast<float>(value + error);
}

// The star at its current angle and span, both still in double.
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

// The star placed with the C library's pow.
StarOrbit placeStarWithPow(float radius, double startAngle, double turned, double speed) {
    const double period = libraryPow(static_cast<double>(radius), kKeplerExponent);
    return finishStar(radius, startAngle + turned / period, speed / period);
}

// The star placed with keplerFactor, unless its angle or span might round
// otherwise than with pow. The two periods differ by one unit in the last
// place at most, so each quotient and sum differs by a few units of its own,
// well inside kPeriodSlack.
StarOrbit placeStar(float radius, double startAngle, double turned, double speed) {
    const double period = keplerFactor(radius);
    const double travelled = turned / period;
    const double angle = startAngle + travelled;
    const double span = speed / period;
    if (roundsSurely(angle, kPeriodSlack * (std::fabs(travelled) + std::fabs(angle))) &&
        roundsSurely(span, kPeriodSlack * std::fabs(span))) {
        return finishStar(radius, angle, span);
    }
    return placeStarWithPow(radius, startAngle, turned, speed);
}
}  // namespace

std::int32_t segmentsForSpan(float span) {
    // |span| stays below 1e6 for any orbit speed the keys can reach, so the
    // count fits.
    return 1 - static_cast<std::int32_t>(std::trunc(static_cast<double>(span) / -kMaxSegmentAngle));
}

void nextStarOrbits(StarRandom& random, float orbitSpeed, std::int32_t tick, StarOrbit* orbits, int count) {
    float radii[kStarBatch];
    double startAngles[kStarBatch];
    for (int i = 0; i < count; ++i) {
        radii[i] = static_cast<float>(random.unitRandom() * kRadiusSpread + kInnerRadius);
        startAngles[i] = 2.0 * (random.unitRandom() * kPi);
    }
    const double speed = orbitSpeed;
    const double turned = static_cast<double>(tick) * speed;
    int i = 0;
#if defined(TARVENIL_HAVE_SLEEF)
    if (vectorPathAvailable()) {
        for (; i + 4 <= count; i += 4) {
            float angles[4];
            float spans[4];
            std::int32_t segments[4];
            float steps[4];
            const unsigned doubtful =
                starOrbitsFourWide(radii + i, startAngles + i, turned, speed, angles, spans, segments, steps);
            for (int lane = 0; lane < 4; ++lane) {
                orbits[i + lane] = (doubtful & (1u << lane))
                                       ? placeStarWithPow(radii[i + lane], startAngles[i + lane], turned, speed)
                                       : StarOrbit{radii[i + lane], angles[lane], spans[lane], segments[lane],
                                                   steps[lane]};
            }
        }
    }
#endif
    for (; i < count; ++i) {
        orbits[i] = placeStar(radii[i], startAngles[i], turned, speed);
    }
}

StarOrbit nextStarOrbit(StarRandom& random, float orbitSpeed, std::int32_t tick) {
    StarOrbit orbit;
    nextStarOrbits(random, orbitSpeed, tick, &orbit, 1);
    return orbit;
}

void placeBatchVertices(ArcBatch& batch) {
    // Whole groups of four: the spare slots get a harmless angle and radius.
    int padded = batch.angleCount;
    for (; padded % 4 != 0; ++padded) {
        batch.angles[padded] = 1.0f;
        batch.radii[padded] = 0.0f;
    }
    placeOnCircles(batch.angles, batch.radii, static_cast<std::size_t>(padded), batch.xs, batch.ys);
}
