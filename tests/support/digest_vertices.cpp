// Digests the vertices in FILE, little-endian single-precision x, y, z
// triples in drawing order, the way the real-program probes do, and prints
// "VERTICES HASH OFF-PLANE". The browser test hands it what the page sent to
// WebGL.
//   digest_vertices FILE
#include <cinttypes>
#include <cstdio>

#include "vertex_digest.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: digest_vertices FILE\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    FrameDigest digest = kEmptyDigest;
    unsigned long offPlane = 0;
    float vertex[3];
    while (std::fread(vertex, sizeof vertex, 1, file) == 1) {
        digestVertex(digest, vertex[0], vertex[1]);
        offPlane += vertex[2] != 0.0f;
    }
    std::fclose(file);
    std::printf("%" PRIu64 " %016" PRIx64 " %lu\n", digest.vertices, digest.hash, offPlane);
    return 0;
}
