#include "render/frame.h"

#include <algorithm>
#include <cstdio>

#include "app/gl_api.h"
#include "app/scene_state.h"
#include "render/galaxy.h"
#include "render/gl_error_text.h"

namespace {
constexpr GLfloat kEyeDistance = 6.0f;  // model units from the eye to the centre
constexpr double kFieldOfView = 50.0;   // degrees, vertical
constexpr double kNearPlane = 0.1;      // model units
constexpr double kFarPlane = 200.0;     // model units
constexpr int kDisplayCheckLine = 89;   // the place every error line names
}  // namespace

void displayFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -kEyeDistance);
    glScalef(scene.zoom, scene.zoom, scene.zoom);
    glRotatef(scene.rotationX, 1.0f, 0.0f, 0.0f);
    glRotatef(scene.rotationY, 0.0f, 1.0f, 0.0f);
    drawGalaxy();
    glPopMatrix();
    glFlush();
    reportGLError(kDisplayCheckLine);
    glutSwapBuffers();
}

void reshapeView(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A window shrunk to no height would make the aspect infinite or NaN;
    // taking it as one pixel high keeps the projection finite until the next
    // reshape restores it.
    const double aspect = static_cast<double>(width) / std::max(height, 1);
    gluPerspective(kFieldOfView, aspect, kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void reportGLError(int line) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return;
    }
    // GLU has no text for codes newer than itself; printing its null would crash.
    const char* text = glErrorText(error);
    const char* description = text ? text : "unknown error";
    std::printf("GL Error %s (0x%x) at line %d\n", description, error, line);
    // Standard output on a pipe is block-buffered; the line must not wait for exit.
    std::fflush(stdout);
}
