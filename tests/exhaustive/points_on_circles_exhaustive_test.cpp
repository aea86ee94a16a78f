// Every single-precision angle the vector path serves, both signs: on the
// unit circle its point must be the C library's cosine and sine, rounded to
// single, bit for bit.
// Over half a billion angles, so it runs apart from the quick tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "float_bits.h"
#include "render/c_library_math.h"
#include "render/geometry_kernels.h"

namespace {

// Checks every float with bits in [first, last), with the sign bit `sign`;
// returns how many differ, and the first one that does.
std::uint64_t mismatchesIn(std::uint32_t first, std::uint32_t last, std::uint32_t sign, float& firstBad) {
    // On the heap: 64 KB is the whole of the page runtime's stack.
    constexpr std::size_t kChunk = 4096;
    std::vector<float> angles(kChunk);
    std::vector<float> radii(kChunk, 1.0f);
    std::vector<float> cosines(kChunk);
    std::vector<float> sines(kChunk);
    std::uint64_t mismatches = 0;
    for (std::uint32_t start = first; start < last; start += kChunk) {
        const std::size_t count = std::min<std::size_t>(kChunk, last - start);
        for (std::size_t i = 0; i < count; ++i) {
            angles[i] = floatFromBits((start + static_cast<std::uint32_t>(i)) | sign);
        }
        pointsOnCircles(angles.data(), radii.data(), count, cosines.data(), sines.data());
        for (std::size_t i = 0; i < count; ++i) {
            const double angle = angles[i];
            if (floatBits(cosines[i]) != floatBits(static_cast<float>(libraryCos(angle))) ||
                floatBits(sines[i]) != floatBits(static_cast<float>(librarySin(angle)))) {
                if (mismatches++ == 0) {
                    firstBad = angles[i];
                }
            }
        }
    }
    return mismatches;
}

TEST(CirclePointsExhaustive, EveryAngleTheVectorPathServes) {
    if (geometryKernels().pointsOnCircles == pointsOnCirclesPortable) {
        GTEST_SKIP() << "this build or CPU has no vector path; the C library serves every angle";
    }
    const std::uint32_t first = floatBits(static_cast<float>(kVectorAngleMin));
    const std::uint32_t last = floatBits(static_cast<float>(kVectorAngleLimit));
    // One range per sign and half, spread over the cores.
    struct Part {
        std::uint32_t first, last, sign;
        std::uint64_t mismatches = 0;
        float firstBad = 0.0f;
    };
    const std::uint32_t middle = first + (last - first) / 2;
    std::vector<Part> parts = {{first, middle, 0u}, {middle, last, 0u},
                               {first, middle, 0x80000000u}, {middle, last, 0x80000000u}};
#if defined(__EMSCRIPTEN__)
    // The page's runtime has no threads.
    for (Part& part : parts) {
        part.mismatches = mismatchesIn(part.first, part.last, part.sign, part.firstBad);
    }
#else
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (std::size_t begin = 0; begin < parts.size(); begin += threads) {
        std::vector<std::thread> workers;
        for (std::size_t p = begin; p < std::min(parts.size(), begin + threads); ++p) {
            workers.emplace_back([&part = parts[p]] {
                part.mismatches = mismatchesIn(part.first, part.last, part.sign, part.firstBad);
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
    }
#endif
    for (const Part& part : parts) {
        EXPECT_EQ(0u, part.mismatches) << "first differing angle " << part.firstBad;
    }
}

}  // namespace
