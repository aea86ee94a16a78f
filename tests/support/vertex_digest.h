// One number for a stream of vertices: FNV-1a over the bits of each vertex's
// x and y, in drawing order. The unit tests digest the geometry's frames with
// it and the real-program probes the vertices that reach GL.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "float_bits.h"

struct FrameDigest {
    std::uint64_t vertices;
    std::uint64_t hash;
};

inline bool operator==(const FrameDigest& a, const FrameDigest& b) {
    return a.vertices == b.vertices && a.hash == b.hash;
}

constexpr FrameDigest kEmptyDigest = {0, 14695981039346656037u};

// Adds one vertex of the galaxy's plane to `digest`.
inline void digestVertex(FrameDigest& digest, float x, float y) {
    constexpr std::uint64_t kFnvPrime = 1099511628211u;
    for (const float value : {x, y}) {
        const std::uint32_t bits = floatBits(value);
        for (int byte = 0; byte < 4; ++byte) {
            digest.hash = (digest.hash ^ ((bits >> (8 * byte)) & 0xFFu)) * kFnvPrime;
        }
    }
    ++digest.vertices;
}
