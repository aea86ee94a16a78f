#include "app/allocator_tuning.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void tuneAllocator() {
#if defined(__GLIBC__)
    // Mesa's immediate mode builds each frame's vertices in a buffer of a
    // megabyte or so and frees it at the end of the frame; by default glibc
    // maps it fresh every time, at the cost of dozens of page faults a frame.
    // 32 MiB is the largest threshold glibc accepts on 64-bit systems.
    constexpr int kMapThreshold = 32 << 20;    // bytes
    constexpr int kTrimThreshold = 64 << 20;   // bytes
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}
