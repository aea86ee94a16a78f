// The galaxy's geometry, free of GL: every star's one-tick arc as line
// segments, rounded to single precision exactly where the picture depends on
// it. Nothing is stored; each vertex goes to the caller as it is made.
#pragma once

#include <cmath>
#include <cstdint>

#include "render/star_random.h"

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

// Draws the next star's radius, then its starting angle, from `random` and
// turns it on for `tick` ticks at `orbitSpeed` (radians per tick at radius 1).
StarOrbit nextStarOrbit(StarRandom& random, float orbitSpeed, std::int32_t tick);

// Position on a star's orbit at `angle` radians, handed on as (x, y); z is 0.
template <typename VertexSink>
inline void emitOrbitPoint(float radius, float angle, VertexSink& emitVertex) {
    const double r = radius;
    const float cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float sine = static_cast<float>(std::sin(static_cast<double>(angle)));
    emitVertex(static_cast<float>(r * cosine), static_cast<float>(r * sine));
}

// The star's arc from its current angle over one tick, as independent pairs
// of vertices; the end of one segment is computed apart from the start of the
// next.
template <typename VertexSink>
inline void emitStarArc(const StarOrbit& orbit, VertexSink& emitVertex) {
    for (std::int32_t j = 0; j < orbit.segments; ++j) {
        const float a1 = static_cast<float>(static_cast<double>(j) * orbit.step + orbit.angle);
        const float a2 = static_cast<float>(static_cast<double>(a1) + orbit.step);
        emitOrbitPoint(orbit.radius, a1, emitVertex);
        emitOrbitPoint(orbit.radius, a2, emitVertex);
    }
}

// Every segment of one frame, in drawing order, from the restarted star
// random source: emitVertex(x, y) is called twice per segment.
template <typename VertexSink>
void generateGalaxy(std::int32_t starCount, float orbitSpeed, std::int32_t tick,
                    VertexSink&& emitVertex) {
    starRandom.seed(0);
    for (std::int32_t i = 0; i < starCount; ++i) {
        emitStarArc(nextStarOrbit(starRandom, orbitSpeed, tick), emitVertex);
    }
}
