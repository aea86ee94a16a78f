// Whole frames against the digests that the Linux build made: wherever this
// test passes, the program draws the Linux build's vertices, bit for bit. It
// runs with the kernels that this build and CPU pick, and again with the
// portable ones alone, as a CPU without AVX2 would, where those differ.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "frame_digest_table.h"
#include "render/geometry_kernels.h"

namespace {

class FrameDigests : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { geometryKernels() = bestGeometryKernels(); }
};

TEST_P(FrameDigests, MatchTheLinuxBuild) {
    const bool portableOnly = GetParam();
    if (portableOnly && bestGeometryKernels().pointsOnCircles == pointsOnCirclesPortable) {
        GTEST_SKIP() << "the portable kernels are this CPU's best, and ran already";
    }
    if (portableOnly) {
        geometryKernels() = GeometryKernels{starsAtTickPortable, pointsOnCirclesPortable};
    }
    std::cout << "geometry kernels in use: " << geometryKernelsName(geometryKernels()) << "\n";
    for (const FrameDigestRow& row : kFrameDigestTable) {
        std::ostringstream run;
        run << "speed " << floatFromBits(row.run.speedBits) << ", " << row.run.frames << " frames from tick "
            << row.run.firstTick;
        const FrameDigest digest = digestFrames(row.run);
        EXPECT_EQ(row.digest.vertices, digest.vertices) << run.str();
        EXPECT_EQ(row.digest.hash, digest.hash) << run.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, FrameDigests, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "PortableOnly" : "BestForThisCpu";
                         });

}  // namespace
