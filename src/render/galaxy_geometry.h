// The galaxy's geometry, free of GL: a frame goes in (star count, orbit
// speed, tick) and every vertex of its star streaks comes out, in drawing
// order, rounded to single precision exactly where the picture depends on it.
// Nothing is stored between frames.
#pragma once

#include <cstdint>
#include <type_traits>

// Consecutive vertices of the frame: vertex v is (xs[slots[v]], ys[slots[v]]),
// for v < count; the end of a segment and the start of the next often share
// their point.
struct VertexBlock {
    const float* xs;
    const float* ys;
    const std::uint16_t* slots;
    int count;
};
using VertexBlockSink = void (*)(void* context, const VertexBlock& block);

// Every segment of one frame from the restarted star random source, as pairs
// of vertices handed to `sink` a block at a time; the end of one segment is
// computed apart from the start of the next.
void generateGalaxyBlocks(std::int32_t starCount, float orbitSpeed, std::int32_t tick, VertexBlockSink sink,
                          void* context);

// The same, one vertex at a time: emitVertex(x, y) is called twice per segment.
template <typename VertexSink>
void generateGalaxy(std::int32_t starCount, float orbitSpeed, std::int32_t tick, VertexSink&& emitVertex) {
    using Sink = std::remove_reference_t<VertexSink>;
    generateGalaxyBlocks(
        starCount, orbitSpeed, tick,
        [](void* context, const VertexBlock& block) {
            Sink& emit = *static_cast<Sink*>(context);
            // Locals, so the sink cannot make every step reload them.
            const float* xs = block.xs;
            const float* ys = block.ys;
            const std::uint16_t* slots = block.slots;
            const int count = block.count;
            for (int v = 0; v < count; ++v) {
                emit(xs[slots[v]], ys[slots[v]]);
            }
        },
        const_cast<void*>(static_cast<const void*>(&emitVertex)));
}
