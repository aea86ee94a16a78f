#include "render/galaxy_geometry.h"

namespace {
constexpr double kRadiusSpread = 7.0;          // model units
constexpr double kInnerRadius = 0.1f;          // the single 0.1, widened
constexpr double kPi = 3.14159;                // the layout's own pi, not M_PI
constexpr double kKeplerExponent = 1.5;        // angular speed falls as R^-1.5
constexpr double kMaxSegmentAngle = 0.05;      // radians per straight segment
}  // namespace

std::int32_t segmentsForSpan(float span) {
    // |span| stays below 1e6 for any orbit speed the keys can reach, so the
    // count fits.
    return 1 - static_cast<std::int32_t>(std::trunc(static_cast<double>(span) / -kMaxSegmentAngle));
}

StarOrbit nextStarOrbit(StarRandom& random, float orbitSpeed, std::int32_t tick) {
    StarOrbit orbit{};
    orbit.radius = static_cast<float>(random.unitRandom() * kRadiusSpread + kInnerRadius);
    const double period = std::pow(static_cast<double>(orbit.radius), kKeplerExponent);
    const double startAngle = 2.0 * (random.unitRandom() * kPi);
    const double speed = orbitSpeed;
    orbit.angle = static_cast<float>(startAngle + (static_cast<double>(tick) * speed) / period);
    orbit.span = static_cast<float>(speed / period);
    orbit.segments = segmentsForSpan(orbit.span);
    if (orbit.segments > 0) {
        orbit.step = static_cast<float>(static_cast<double>(orbit.span) / orbit.segments);
    }
    return orbit;
}
