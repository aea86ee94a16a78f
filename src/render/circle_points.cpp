/*
 * Places points on circles through the vector code where it is available, otherwise one by one
 * through the C library. The vector route works in blocks, and the points it flags as doubtful go
 * back through the scalar routine.
 */
#include "render/c_library_math.h"
#include "render/circle_points.h"

#include <cstdint>

#include "render/galaxy_avx2.h"
#include "render/vector_path.h"

namespace {

void placeByCLibrary(const float* angles, const float* radii, std::size_t count, float* xs, float* ys) {
    for (std::size_t i = 0; i < count; ++i) {
        const double angle = angles[i];
        const double radius = radii[i];
        // The cosine is rounded to single before the double multiplication; without that inner
        // cast some last bits would differ.
        xs[i] = static_cast<float>(radius * static_cast<float>(libraryCos(angle)));
        ys[i] = static_cast<float>(radius * static_cast<float>(librarySin(angle)));
    }
}

#if defined(TARVENIL_HAVE_SLEEF)
constexpr std::size_t kBlock = 256;  // points per call into the vector code

void placeBlockFourWide(const float* angles, const float* radii, std::size_t count, float* xs, float* ys) {
    // One byte per group of four, one bit per lane, so count must not exceed kBlock.
    std::uint8_t doubtful[kBlock / 4];
    placeOnCirclesFourWide(angles, radii, count, xs, ys, doubtful);
    for (std::size_t group = 0; group < count / 4; ++group) {
        for (std::size_t lane = 0; doubtful[group] != 0 && lane < 4; ++lane) {
            if (doubtful[group] & (1u << lane)) {
                // Group 3 with bit 2 set means point 14.
                const std::size_t i = 4 * group + lane;
                placeByCLibrary(angles + i, radii + i, 1, xs + i, ys + i);
            }
        }
    }
}
#endif

}  // namespace

void placeOnCircles(const float* angles, const float* radii, std::size_t count, float* xs, float* ys) {
#if defined(TARVENIL_HAVE_SLEEF)
    if (vectorPathAvailable()) {
        for (std::size_t start = 0; start < count; start += kBlock) {
            // 600 points go as 256, 256 and 88, each still a multiple of four.
            const std::size_t n = count - start < kBlock ? count - start : kBlock;
            placeBlockFourWide(angles + start, radii + start, n, xs + start, ys + start);
        }
        return;
    }
#endif
    placeByCLibrary(angles, radii, count, xs, ys);
}
