#include "app/application.h"

#include "app/gl_api.h"
#include "input/handlers.h"
#include "render/frame.h"

namespace {
constexpr int kWindowX = 10;        // pixels from the screen's left edge
constexpr int kWindowY = 10;        // pixels from the screen's top edge
constexpr int kWindowWidth = 480;   // pixels
constexpr int kWindowHeight = 240;  // pixels
}  // namespace

void initRenderState() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
}

void registerHandlers() {
    glutReshapeFunc(reshapeView);
    glutKeyboardFunc(handleKey);
    glutMouseFunc(handleMouseButton);
    glutMotionFunc(handleMouseDrag);
    glutSpecialFunc(handleSpecialKey);
    glutIdleFunc(advanceTick);
    glutDisplayFunc(displayFrame);
}

void runApplication(int* argc, char** argv) {
    glutInit(argc, argv);
    glutInitWindowPosition(kWindowX, kWindowY);
    glutInitWindowSize(kWindowWidth, kWindowHeight);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("Tarvenil");
    initRenderState();
    registerHandlers();
    glutMainLoop();
}
