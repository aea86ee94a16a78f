#include "render/circle_points.h"

#include <cmath>
#include <cstdint>

#include "render/galaxy_avx2.h"
#include "render/vector_path.h"

namespace {

void placeByCLibrary(const float* angles, const float* radii, std::size_t count, float* xs, float* ys) {
    for (std::size_t i = 0; i < count; ++i) {
        const double angle = angles[i];
        const double radius = radii[i];
        xs[i] = static_cast<float>(radius * static_cast<float>(std::cos(angle)));
        ys[i] = static_cast<float>(radius * static_cast<float>(std::sin(angle)));
    }
}

#if defined(TARVENIL_HAVE_SLEEF)
constexpr std::size_t kBlock = 256;  // points per call into the vector code

void placeBlockFourWide(const float* angles, const float* radii, std::size_t count, float* xs, float* ys) {
    // The last partial group of four goes through padded copies.
    const std::size_t whole = count & ~std::size_t{3};
    float tailAngles[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float tailRadii[4] = {};
    float tailXs[4];
    float tailYs[4];
    for (std::size_t i = whole; i < count; ++i) {
        tailAngles[i - whole] = angles[i];
        tailRadii[i - whole] = radii[i];
    }
    std::uint8_t doubtful[kBlock / 4 + 1];
    placeOnCirclesFourWide(angles, radii, whole, xs, ys, doubtful);
    if (whole < count) {
        placeOnCirclesFourWide(tailAngles, tailRadii, 4, tailXs, tailYs, doubtful + whole / 4);
        for (std::size_t i = whole; i < count; ++i) {
            xs[i] = tailXs[i - whole];
            ys[i] = tailYs[i - whole];
        }
    }
    for (std::size_t group = 0; 4 * group < count; ++group) {
        if (doubtful[group] == 0) {
            continue;
        }
        for (std::size_t lane = 0; lane < 4 && 4 * group + lane < count; ++lane) {
            if (doubtful[group] & (1u << lane)) {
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
            const std::size_t n = count - start < kBlock ? count - start : kBlock;
            placeBlockFourWide(angles + start, radii + start, n, xs + start, ys + start);
        }
        return;
    }
#endif
    placeByCLibrary(angles, radii, count, xs, ys);
}
