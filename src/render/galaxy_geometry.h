// The galaxy's geometry, free of GL: every star's one-tick arc as line
// segments, rounded to single precision exactly where the picture depends on
// it. Nothing is stored between frames; each vertex goes to the caller as it
// is made, a small batch at a time so the trigonometry can run four-wide.
#pragma once

#include <cstdint>
#include <cstring>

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
// Every value is what the C library's pow would give, bit for bit.
StarOrbit nextStarOrbit(StarRandom& random, float orbitSpeed, std::int32_t tick);

// The next `count` stars (at most kStarBatch) at once, in drawing order.
constexpr int kStarBatch = 16;
void nextStarOrbits(StarRandom& random, float orbitSpeed, std::int32_t tick, StarOrbit* orbits, int count);

// Up to kArcBatchAngles distinct angles and the vertices that use them.
constexpr int kArcBatchAngles = 256;  // a multiple of four
struct ArcBatch {
    float angles[kArcBatchAngles];
    float radii[kArcBatchAngles];
    float xs[kArcBatchAngles];
    float ys[kArcBatchAngles];
    std::uint16_t vertexAngle[2 * kArcBatchAngles];  // per vertex, its angle's slot
    int angleCount = 0;
    int vertexCount = 0;
};

// Turns the batch's angles into positions on their orbits.
void placeBatchVertices(ArcBatch& batch);

// Hands the batch's vertices on in order and empties it.
template <typename VertexSink>
inline void flushArcBatch(ArcBatch& batch, VertexSink& emitVertex) {
    placeBatchVertices(batch);
    // Locals, so the caller's sink cannot make every step reload them.
    const int vertexCount = batch.vertexCount;
    const std::uint16_t* slots = batch.vertexAngle;
    const float* xs = batch.xs;
    const float* ys = batch.ys;
    for (int v = 0; v < vertexCount; ++v) {
        emitVertex(xs[slots[v]], ys[slots[v]]);
    }
    batch.angleCount = 0;
    batch.vertexCount = 0;
}

// Adds one vertex at `angle` on a circle of `radius`. The end of a segment and
// the start of the next are usually the same single, so an angle equal in
// every bit to the batch's last one shares its slot.
inline void addArcVertex(ArcBatch& batch, float radius, float angle, bool mayShareLast) {
    if (mayShareLast && batch.angleCount > 0 &&
        std::memcmp(&batch.angles[batch.angleCount - 1], &angle, sizeof angle) == 0) {
        batch.vertexAngle[batch.vertexCount++] = static_cast<std::uint16_t>(batch.angleCount - 1);
        return;
    }
    batch.angles[batch.angleCount] = angle;
    batch.radii[batch.angleCount] = radius;
    batch.vertexAngle[batch.vertexCount++] = static_cast<std::uint16_t>(batch.angleCount++);
}

// Every segment of one frame, in drawing order, from the restarted star
// random source: emitVertex(x, y) is called twice per segment, as independent
// pairs; the end of one segment is computed apart from the start of the next.
template <typename VertexSink>
void generateGalaxy(std::int32_t starCount, float orbitSpeed, std::int32_t tick,
                    VertexSink&& emitVertex) {
    ArcBatch batch;
    StarOrbit orbits[kStarBatch];
    starRandom.seed(0);
    // done + count never passes starCount, so the count cannot overflow.
    for (std::int32_t done = 0, count = 0; done < starCount; done += count) {
        count = starCount - done < kStarBatch ? starCount - done : kStarBatch;
        nextStarOrbits(starRandom, orbitSpeed, tick, orbits, count);
        for (int i = 0; i < count; ++i) {
            const StarOrbit& orbit = orbits[i];
            bool continuesArc = false;  // the batch's last angle is this arc's
            for (std::int32_t j = 0; j < orbit.segments; ++j) {
                if (batch.angleCount > kArcBatchAngles - 2) {
                    flushArcBatch(batch, emitVertex);
                    continuesArc = false;
                }
                const float a1 = static_cast<float>(static_cast<double>(j) * orbit.step + orbit.angle);
                const float a2 = static_cast<float>(static_cast<double>(a1) + orbit.step);
                addArcVertex(batch, orbit.radius, a1, continuesArc);
                addArcVertex(batch, orbit.radius, a2, false);
                continuesArc = true;
            }
        }
    }
    flushArcBatch(batch, emitVertex);
}
