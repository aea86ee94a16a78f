// One number for a run of whole frames: FNV-1a over the bits of every vertex
// the shipped geometry makes, in drawing order. Equal digests on two
// platforms mean the same picture there, to the last bit.
#pragma once

#include <cstdint>

#include "float_bits.h"
#include "render/galaxy_geometry.h"

// Consecutive frames at one orbit speed, the tick wrapping as the clock does.
struct FrameRun {
    std::uint32_t speedBits;  // the single-precision orbit speed, as bits
    std::int32_t firstTick;
    std::int32_t frames;
};

struct FrameDigest {
    std::uint64_t vertices;
    std::uint64_t hash;
};

inline bool operator==(const FrameDigest& a, const FrameDigest& b) {
    return a.vertices == b.vertices && a.hash == b.hash;
}

inline FrameDigest digestFrames(const FrameRun& run) {
    constexpr std::int32_t kStarCount = 5000;
    constexpr std::uint64_t kFnvOffset = 14695981039346656037u;
    constexpr std::uint64_t kFnvPrime = 1099511628211u;
    const float speed = floatFromBits(run.speedBits);
    FrameDigest digest{0, kFnvOffset};
    auto mix = [&digest](float value) {
        const std::uint32_t bits = floatBits(value);
        for (int byte = 0; byte < 4; ++byte) {
            digest.hash = (digest.hash ^ ((bits >> (8 * byte)) & 0xFFu)) * kFnvPrime;
        }
    };
    std::uint32_t tick = static_cast<std::uint32_t>(run.firstTick);
    for (std::int32_t frame = 0; frame < run.frames; ++frame, ++tick) {
        generateGalaxy(kStarCount, speed, static_cast<std::int32_t>(tick), [&](float x, float y) {
            mix(x);
            mix(y);
            ++digest.vertices;
        });
    }
    return digest;
}
