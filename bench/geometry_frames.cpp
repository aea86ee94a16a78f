// Computes the geometry of FRAMES frames of the initial galaxy (5,000 stars
// at speed 0.1, from tick 0) with the best kernels or the portable ones, and
// prints the vertex count: a fixed piece of work whose instructions an
// emulator can count where time means nothing (scripts/bench arm64).
//   geometry_frames best|portable FRAMES
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/galaxy_geometry.h"
#include "render/geometry_kernels.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "best") != 0 && std::strcmp(argv[1], "portable") != 0)) {
        std::fprintf(stderr, "usage: geometry_frames best|portable FRAMES\n");
        return 2;
    }
    if (std::strcmp(argv[1], "portable") == 0) {
        geometryKernels() = GeometryKernels{starsAtTickPortable, pointsOnCirclesPortable};
    }
    long vertices = 0;
    const int frames = std::atoi(argv[2]);
    for (int tick = 0; tick < frames; ++tick) {
        generateGalaxy(5000, 0.1f, tick, [&](float, float) { ++vertices; });
    }
    std::printf("%s kernels: %ld vertices in %d frames\n", geometryKernelsName(geometryKernels()), vertices, frames);
    return 0;
}
