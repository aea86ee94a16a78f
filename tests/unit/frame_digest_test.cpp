// Whole frames against the digests that the Linux build made: wherever this
// test passes, the program draws the Linux build's vertices, bit for bit.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_digest_table.h"

namespace {

TEST(FrameDigests, MatchTheLinuxBuild) {
    for (const FrameDigestRow& row : kFrameDigestTable) {
        float speed;
        std::memcpy(&speed, &row.run.speedBits, sizeof speed);
        const FrameDigest digest = digestFrames(row.run);
        EXPECT_EQ(row.digest.vertices, digest.vertices)
            << "speed " << speed << ", " << row.run.frames << " frames from tick " << row.run.firstTick;
        EXPECT_EQ(row.digest.hash, digest.hash)
            << "speed " << speed << ", " << row.run.frames << " frames from tick " << row.run.firstTick;
    }
}

}  // namespace
