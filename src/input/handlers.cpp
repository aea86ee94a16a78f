#include "input/handlers.h"

#include "app/gl_api.h"
#include "app/program_exit.h"
#include "app/scene_state.h"
#include "input/controls.h"

namespace {
constexpr unsigned char kEscape = 27;
constexpr unsigned char kSpace = 32;
}  // namespace

void advanceTick() {
    advanceClock(scene);
    glutPostRedisplay();
}

void handleKey(unsigned char key, int, int) {
    if (key == kEscape) {
        endProgram();
    }
    if (key == kSpace) {
        // Removing the idle handler lets a paused program sleep.
        glutIdleFunc(toggleAnimation(scene) ? advanceTick : nullptr);
    }
}

void handleWindowStatus(int state) {
    const bool shown = state == GLUT_FULLY_RETAINED || state == GLUT_PARTIALLY_RETAINED;
    // GLUT would call the idle handler in a tight loop for frames it never shows.
    if (showWindow(scene, shown)) {
        if (clockRuns(scene)) {
            // Shown again, the tick the clock stood at is drawn before it goes
            // on, whether or not the window system's expose has come yet.
            glutPostRedisplay();
        }
        glutIdleFunc(clockRuns(scene) ? advanceTick : nullptr);
    }
}

void handleSpecialKey(int key, int, int) {
    if (applySpecialKey(scene, key)) {
        glutPostRedisplay();
    }
}

void handleMouseButton(int button, int state, int x, int y) {
    // No redraw: a press or release changes only the drag fields, which drawing does not read.
    applyMouseButton(scene, button, state, x, y);
}

void handleMouseDrag(int x, int y) {
    if (applyDrag(scene, x, y)) {
        glutPostRedisplay();
    }
}
