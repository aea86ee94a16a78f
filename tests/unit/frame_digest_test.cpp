// Whole frames against the digests that the Linux build made: wherever this
// test passes, the program draws the Linux build's vertices, bit for bit.
#include <gtest/gtest.h>

#include <sstream>

#include "frame_digest_table.h"

namespace {

TEST(FrameDigests, MatchTheLinuxBuild) {
    for (const FrameDigestRow& row : kFrameDigestTable) {
        std::ostringstream run;
        run << "speed " << floatFromBits(row.run.speedBits) << ", " << row.run.frames << " frames from tick "
            << row.run.firstTick;
        const FrameDigest digest = digestFrames(row.run);
        EXPECT_EQ(row.digest.vertices, digest.vertices) << run.str();
        EXPECT_EQ(row.digest.hash, digest.hash) << run.str();
    }
}

}  // namespace
