// Preloaded into the real program by the real-window tests that hold its
// frames to the digest table: records each frame that reaches GL (see
// frame_probe.h). A module of its own, so that the frame-rate probe leaves
// glVertex3f alone.
//   TARVENIL_PROBE_VERTICES: file that receives one line per frame
//   TARVENIL_PROBE_HOLD: file whose appearance the first frame's swap awaits
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdlib>

#include "frame_probe.h"

namespace {

template <typename Function>
Function realFunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

FrameProbe& probe() {
    static FrameProbe frames = [] {
        FrameProbe opened;
        opened.open(std::getenv("TARVENIL_PROBE_VERTICES"), std::getenv("TARVENIL_PROBE_HOLD"));
        return opened;
    }();
    return frames;
}

}  // namespace

extern "C" void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    static const auto real = realFunction<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    probe().vertex(x, y, z);
    real(x, y, z);
}

extern "C" void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    static const auto real = realFunction<void (*)(GLfloat, GLfloat, GLfloat)>("glScalef");
    probe().scale(x, y, z);
    real(x, y, z);
}

extern "C" void glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z) {
    static const auto real = realFunction<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glRotatef");
    probe().rotate(degrees, x, y, z);
    real(degrees, x, y, z);
}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const auto real = realFunction<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    real(display, drawable);
    probe().endFrame();
}
