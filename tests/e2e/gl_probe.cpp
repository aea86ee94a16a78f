// Preloaded into the real program by the real-window tests: counts the frames
// it swaps, and can make one glGetError report GL_INVALID_OPERATION, so that
// the error report is exercised with the real GL and a real pipe.
//   TARVENIL_PROBE_FRAMES: file that receives the number of frames swapped,
//     rewritten every 16 frames and at exit
//   TARVENIL_PROBE_ERROR_AT: the glGetError call (counted from 1) to fake
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

unsigned long framesSwapped = 0;
unsigned long errorChecks = 0;

void writeFrameCount() {
    if (const char* path = std::getenv("TARVENIL_PROBE_FRAMES")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lu\n", framesSwapped);
            std::fclose(file);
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
