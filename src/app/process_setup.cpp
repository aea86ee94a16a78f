#include "app/process_setup.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// A browser page has no descriptors or signals to guard.
#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#define TARVENIL_POSIX_PROCESS 1
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace {

// Keeps large blocks that the GL library allocates and frees every frame in
// the heap instead of mapping and unmapping them each time (on glibc).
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

// Opens /dev/null on each of descriptors 0, 1 and 2 that the program was
// started without. Left free, one of them would become the X connection, and
// the error line or a library's warning would be written into the X protocol
// stream, where it wedges the program.
void openClosedStandardStreams() {
#if defined(TARVENIL_POSIX_PROCESS)
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free descriptor is this one: those below it are open.
            if (open("/dev/null", O_RDWR) == -1) {
                return;
            }
        }
    }
#endif
}

// A diagnostic line that nobody reads must not end the program: with SIGPIPE
// ignored, a write to a pipe whose reader has gone just fails. A lost X
// connection is still reported by Xlib, which then exits.
void ignoreBrokenPipes() {
#if defined(TARVENIL_POSIX_PROCESS)
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace

void prepareProcess() {
    tuneAllocator();
    openClosedStandardStreams();
    ignoreBrokenPipes();
}
