// Prints the table of frame digests that every platform's build is held to.
// The Linux build makes it: build/tests/print_frame_digests > tests/unit/frame_digest_table.h
#include <cinttypes>
#include <cstdio>
#include <limits>

#include "frame_digest.h"
#include "speed_presses.h"

namespace {

// The orbit speed, as bits, after `right` presses of Right and then `left` of Left.
std::uint32_t speedAfter(int right, int left) { return floatBits(speedAfterPresses(right, left)); }

}  // namespace

int main() {
    constexpr std::int32_t kMaxTick = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMinTick = std::numeric_limits<std::int32_t>::min();
    const std::uint32_t initial = speedAfter(0, 0);
    const std::uint32_t doubled = speedAfter(100, 0);
    const std::uint32_t fast = speedAfter(900, 0);
    // Repeated single-precision steps round, so 100 presses of Left leave about -2.58e-8 here, not
    // an exact zero.
    const std::uint32_t stopped = speedAfter(0, 100);
    const std::uint32_t backwards = speedAfter(0, 160);
    const std::uint32_t fastBackwards = speedAfter(0, 400);
    // Where the real-program tests take the speed: past 1.0, then below zero.
    const std::uint32_t pastOne = speedAfter(1000, 0);
    // The Right presses come first: the speed climbs to about 1.1, then 1200 of Left bring it to
    // about -0.1, with the rounding of every step on the way kept in its bits.
    const std::uint32_t backBelowZero = speedAfter(1000, 1200);
    // frame_digest_row finds only runs of one frame, by speed bits and first tick, so those rows
    // cannot be folded into longer runs. A run starting at kMaxTick - 49 draws 50 frames up to
    // kMaxTick and 50 more from kMinTick.
    const FrameRun runs[] = {
        {initial, 0, 1},
        {initial, 1, 1},
        {initial, 123456, 1},
        {initial, 0, 200},
        {initial, 166000, 100},
        {initial, 100000000, 500},
        {initial, kMaxTick - 999, 1000},
        {initial, kMaxTick - 49, 100},  // across the wrap
        {initial, kMinTick, 100},
        {initial, -1000, 100},
        {doubled, 0, 100},
        {doubled, 100000000, 100},
        {doubled, kMaxTick - 99, 100},
        {fast, 0, 10},
        {fast, kMaxTick - 9, 10},
        {stopped, 0, 10},
        {stopped, kMaxTick - 9, 10},
        {backwards, 0, 100},
        {backwards, kMaxTick - 99, 100},
        {fastBackwards, 100000000, 100},
        {fastBackwards, kMinTick, 100},
        {pastOne, 0, 1},
        {pastOne, 1, 1},
        {backBelowZero, 0, 1},
        {backBelowZero, 1, 1},
    };
    std::printf("// Digests of whole frames, made by the Linux build with\n"
                "// tests/support/print_frame_digests; every platform's build must match them.\n"
                "#pragma once\n\n#include \"frame_digest.h\"\n\n"
                "struct FrameDigestRow {\n    FrameRun run;\n    FrameDigest digest;\n};\n\n"
                "// orbit speed bits, first tick, frames; vertices, FNV-1a hash\n"
                "inline const FrameDigestRow kFrameDigestTable[] = {\n");
    for (const FrameRun& run : runs) {
        // One hash covers the whole run, so a mismatch names the run but not the frame.
        const FrameDigest digest = digestFrames(run);
        // The values follow the field order of FrameRun and FrameDigest, which the generated table
        // fills by position. The speed goes out as bits to survive exactly; its decimal form is
        // only a trailing comment.
        std::printf("    {{0x%08" PRIx32 ", %" PRId32 ", %" PRId32 "}, {%" PRIu64 "u, 0x%016" PRIx64 "u}},  // speed %.9g\n",
                    run.speedBits, run.firstTick, run.frames, digest.vertices, digest.hash,
                    static_cast<double>(floatFromBits(run.speedBits)));
    }
    std::printf("};\n");
    return 0;
}
