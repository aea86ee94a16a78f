// The galaxy's geometry written the plain way, one libm call per value: the
// reference that the shipped geometry must match vertex for vertex, bit for
// bit. Used by the tests and by the benchmarks' straightforward program.
#pragma once

#include <cmath>
#include <cstdint>

#include "render/c_library_math.h"
#include "render/geometry_kernels.h"
#include "render/star_random.h"

// One star as the plain arithmetic places it, with the C library's pow.
inline StarOrbit straightforwardStarOrbit(StarRandom& random, float orbitSpeed, std::int32_t tick) {
    StarOrbit orbit{};
    orbit.radius = static_cast<float>(static_cast<float>(random.next() / 32767.0) * 7.0 + static_cast<double>(0.1f));
    const double period = libraryPow(static_cast<double>(orbit.radius), 1.5);
    const double startAngle = 2.0 * (static_cast<float>(random.next() / 32767.0) * 3.14159);
    orbit.angle = static_cast<float>(startAngle + (static_cast<double>(tick) * orbitSpeed) / period);
    orbit.span = static_cast<float>(orbitSpeed / period);
    orbit.segments = 1 - static_cast<std::int32_t>(std::trunc(static_cast<double>(orbit.span) / -0.05));
    if (orbit.segments > 0) {
        orbit.step = static_cast<float>(static_cast<double>(orbit.span) / orbit.segments);
    }
    return orbit;
}

// Every vertex of one frame, a cosine and a sine from the C library each.
template <typename VertexSink>
void straightforwardGalaxy(std::int32_t starCount, float orbitSpeed, std::int32_t tick,
                           VertexSink&& emitVertex) {
    StarRandom random;
    random.seed(0);
    for (std::int32_t i = 0; i < starCount; ++i) {
        const StarOrbit orbit = straightforwardStarOrbit(random, orbitSpeed, tick);
        const double r = orbit.radius;
        for (std::int32_t j = 0; j < orbit.segments; ++j) {
            const float a1 = static_cast<float>(static_cast<double>(j) * orbit.step + orbit.angle);
            const float a2 = static_cast<float>(static_cast<double>(a1) + orbit.step);
            emitVertex(static_cast<float>(r * static_cast<float>(libraryCos(static_cast<double>(a1)))),
                       static_cast<float>(r * static_cast<float>(librarySin(static_cast<double>(a1)))));
            emitVertex(static_cast<float>(r * static_cast<float>(libraryCos(static_cast<double>(a2)))),
                       static_cast<float>(r * static_cast<float>(librarySin(static_cast<double>(a2)))));
        }
    }
}
