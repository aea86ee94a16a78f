// The screen's density on the page. Its window comes in CSS pixels, as its
// drags do, so the program's scale stays 1; its canvas has the screen's own
// pixels, so lines are as wide as the native program draws them at the
// device's pixel ratio, followed as the ratio changes (the browser's zoom, a
// move to another screen).
#include "app/screen_density.h"

#include "app/gl_api.h"
#include "app/screen_scale.h"

// The page's GLUT calls `follow` with the ratio now and each time it changes.
extern "C" void pageFollowPixelRatio(void (*follow)(double ratio));

namespace {

float lineWidth = 1.0f;  // GL's lines start one pixel wide

void followPixelRatio(double ratio) {
    const float width = lineWidthForScale(static_cast<float>(ratio));
    if (width == lineWidth) {
        return;
    }
    lineWidth = width;
    glLineWidth(width);
    glutPostRedisplay();
}

}  // namespace

float screenScale(const char*) { return 1.0f; }

void followScreenDensity() { pageFollowPixelRatio(followPixelRatio); }
