#include "app/application.h"

#include "app/gl_api.h"
#include "app/scene_state.h"
#include "app/screen_density.h"
#include "app/screen_scale.h"
#include "app/window_identity.h"
#include "input/handlers.h"
#include "render/frame.h"

namespace {
constexpr int kWindowX = 10;        // 96-DPI pixels from the screen's left edge
constexpr int kWindowY = 10;        // 96-DPI pixels from the screen's top edge
constexpr int kWindowWidth = 480;   // 96-DPI pixels
constexpr int kWindowHeight = 240;  // 96-DPI pixels
}  // namespace

void initRenderState() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    // GL's lines are one pixel wide until told otherwise.
    const float lineWidth = lineWidthForScale(scene.displayScale);
    if (lineWidth != 1.0f) {
        glLineWidth(lineWidth);
    }
}

void registerHandlers() {
    glutReshapeFunc(reshapeView);
    glutKeyboardFunc(handleKey);
    glutMouseFunc(handleMouseButton);
    glutMotionFunc(handleMouseDrag);
    glutSpecialFunc(handleSpecialKey);
    glutIdleFunc(advanceTick);
    glutDisplayFunc(displayFrame);
    glutWindowStatusFunc(handleWindowStatus);
}

void changeDisplayScale(float scale) {
    scene.displayScale = scale;
    glLineWidth(lineWidthForScale(scale));
    glutPostRedisplay();
}

void runApplication(int* argc, char** argv) {
    // glutInit takes -display out of the command line; the density is read
    // from the display it names.
    const char* displayName = displayOption(*argc, argv);
    glutInit(argc, argv);
    scene.displayScale = screenScale(displayName);
    glutInitWindowPosition(scaledPixels(kWindowX, scene.displayScale),
                           scaledPixels(kWindowY, scene.displayScale));
    glutInitWindowSize(scaledPixels(kWindowWidth, scene.displayScale),
                       scaledPixels(kWindowHeight, scene.displayScale));
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("Tarvenil");
    setWindowIdentity();
    initRenderState();
    registerHandlers();
    followScreenDensity();
    glutMainLoop();
}
