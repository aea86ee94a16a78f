// Preloaded into the real program by the real-window tests: counts the frames
// it swaps, and can make one glGetError report GL_INVALID_OPERATION, so that
// the error report is exercised with the real GL and a real pipe.
//   TARVENIL_PROBE_FRAMES: file that receives the number of frames swapped,
//     replaced every 16 frames and at exit, so a reader never finds it half
//     written
//   TARVENIL_PROBE_ERROR_AT: the glGetError call (counted from 1) to fake
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

unsigned long framesSwapped = 0;
unsigned long errorChecks = 0;

void writeFrameCount() {
    if (const char* path = std::getenv("TARVENIL_PROBE_FRAMES")) {
        const std::string next = std::string(path) + ".next";
        if (std::FILE* file = std::fopen(next.c_str(), "w")) {
            std::fprintf(file, "%lu\n", framesSwapped);
            std::fclose(file);
            std::rename(next.c_str(), path);
        }
    }
}

template <typename Function>
Function realFunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

struct WriteCountAtExit {
    ~WriteCountAtExit() { writeFrameCount(); }
} writeCountAtExit;

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const auto real = realFunction<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    real(display, drawable);
    if (++framesSwapped % 16 == 0) {
        writeFrameCount();
    }
}

extern "C" GLenum glGetError() {
    static const auto real = realFunction<GLenum (*)()>("glGetError");
    static const char* fakeAt = std::getenv("TARVENIL_PROBE_ERROR_AT");
    const GLenum error = real();
    if (fakeAt && ++errorChecks == std::strtoul(fakeAt, nullptr, 10)) {
        return GL_INVALID_OPERATION;
    }
    return error;
}
