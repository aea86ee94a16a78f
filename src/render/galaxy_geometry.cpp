#include "render/galaxy_geometry.h"

#include <cstring>

#include "render/geometry_kernels.h"

namespace {

// Up to kArcBatchAngles distinct angles and the vertices that use them: the
// end of a segment and the start of the next are usually the same single, and
// their point is computed once.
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

// Adds one vertex at `angle` on a circle of `radius`; an angle equal in every
// bit to the batch's last one shares its slot when `mayShareLast`.
void addArcVertex(ArcBatch& batch, float radius, float angle, bool mayShareLast) {
    if (mayShareLast && batch.angleCount > 0 &&
        std::memcmp(&batch.angles[batch.angleCount - 1], &angle, sizeof angle) == 0) {
        batch.vertexAngle[batch.vertexCount++] = static_cast<std::uint16_t>(batch.angleCount - 1);
        return;
    }
    batch.angles[batch.angleCount] = angle;
    batch.radii[batch.angleCount] = radius;
    batch.vertexAngle[batch.vertexCount++] = static_cast<std::uint16_t>(batch.angleCount++);
}

// Turns the batch's angles into points, hands its vertices on in order, and
// empties it.
void flushArcBatch(ArcBatch& batch, VertexBlockSink sink, void* context) {
    // Whole groups of four, for the kernel: the spare slots get a harmless
    // angle and radius.
    int padded = batch.angleCount;
    for (; padded % 4 != 0; ++padded) {
        batch.angles[padded] = 1.0f;
        batch.radii[padded] = 0.0f;
    }
    pointsOnCircles(batch.angles, batch.radii, static_cast<std::size_t>(padded), batch.xs, batch.ys);
    if (batch.vertexCount > 0) {
        sink(context, VertexBlock{batch.xs, batch.ys, batch.vertexAngle, batch.vertexCount});
    }
    batch.angleCount = 0;
    batch.vertexCount = 0;
}

}  // namespace

void generateGalaxyBlocks(std::int32_t starCount, float orbitSpeed, std::int32_t tick, VertexBlockSink sink,
                          void* context) {
    ArcBatch batch;
    StarOrbit orbits[kStarBatch];
    starRandom.seed(0);
    // done + count never passes starCount, so the count cannot overflow.
    for (std::int32_t done = 0, count = 0; done < starCount; done += count) {
        count = starCount - done < kStarBatch ? starCount - done : kStarBatch;
        starsAtTick(starRandom, orbitSpeed, tick, orbits, count);
        for (int i = 0; i < count; ++i) {
            const StarOrbit& orbit = orbits[i];
            bool continuesArc = false;  // the batch's last angle is this arc's
            for (std::int32_t j = 0; j < orbit.segments; ++j) {
                if (batch.angleCount > kArcBatchAngles - 2) {
                    flushArcBatch(batch, sink, context);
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
    flushArcBatch(batch, sink, context);
}
