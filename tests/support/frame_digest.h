// Digests of whole frames of the shipped geometry (see vertex_digest.h).
// Equal digests on two platforms mean the same picture there, to the last
// bit.
#pragma once

#include <cstdint>

#include "render/galaxy_geometry.h"
#include "vertex_digest.h"

// Consecutive frames at one orbit speed, the tick wrapping as the clock does.
struct FrameRun {
    std::uint32_t speedBits;  // the single-precision orbit speed, as bits
    std::int32_t firstTick;
    std::int32_t frames;
};

inline FrameDigest digestFrames(const FrameRun& run) {
    constexpr std::int32_t kStarCount = 5000;
    const float speed = floatFromBits(run.speedBits);
    FrameDigest digest = kEmptyDigest;
    std::uint32_t tick = static_cast<std::uint32_t>(run.firstTick);
    for (std::int32_t frame = 0; frame < run.frames; ++frame, ++tick) {
        generateGalaxy(kStarCount, speed, static_cast<std::int32_t>(tick),
                       [&digest](float x, float y) { digestVertex(digest, x, y); });
    }
    return digest;
}
