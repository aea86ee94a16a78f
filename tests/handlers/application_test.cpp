#include <vector>

#include "app/application.h"
#include "input/handlers.h"
#include "recording_fixture.h"
#include "scene_compare.h"
#include "render/frame.h"

namespace {

using ApplicationTest = RecordingTest;

// The calls that follow the window's creation, the same at every density.
void appendStateHandlersAndLoop(std::vector<RecordedCall>& calls) {
    // The lists are compared in order, so swapping two registrations fails the tests. glutMainLoop
    // stands last; the recorded one returns, which lets the checks after runApplication run.
    const std::vector<RecordedCall> rest = {
        callWithHandler("glutReshapeFunc", reshapeView),
        callWithHandler("glutKeyboardFunc", handleKey),
        callWithHandler("glutMouseFunc", handleMouseButton),
        callWithHandler("glutMotionFunc", handleMouseDrag),
        callWithHandler("glutSpecialFunc", handleSpecialKey),
        callWithHandler("glutIdleFunc", advanceTick),
        callWithHandler("glutDisplayFunc", displayFrame),
        callWithHandler("glutWindowStatusFunc", handleWindowStatus),
        call("followScreenDensity"),
        call("glutMainLoop"),
    };
    calls.insert(calls.end(), rest.begin(), rest.end());
}

TEST_F(ApplicationTest, OpensTheWindowSetsStateRegistersHandlersThenLoops) {
    char program[] = "tarvenil";
    char option[] = "-unknown-option";
    char* argv[] = {program, option, nullptr};
    int argc = 2;
    scene = distinctScene();
    SceneState expectedScene = scene;
    expectedScene.displayScale = 1.0f;
    runApplication(&argc, argv);

    // screenScale takes the name that follows -display; without that option it gets an empty text.
    std::vector<RecordedCall> expected = {
        expectedGlutInit(2),
        callWithText("screenScale", ""),
        call("glutInitWindowPosition", {10, 10}),
        call("glutInitWindowSize", {480, 240}),
        call("glutInitDisplayMode", {18}),
        expectedGlutCreateWindow("Tarvenil"),
        call("setWindowIdentity"),
        call("glClearColor", {0, 0, 0, 0}),
        call("glEnable", {GL_DEPTH_TEST}),
    };
    appendStateHandlersAndLoop(expected);
    EXPECT_EQ(expected, standIn::calls());
    EXPECT_SAME_SCENE(expectedScene, scene) << "main writes no field but the screen's scale";
}

TEST_F(ApplicationTest, SizesTheWindowAndItsLinesForTheScreensDensity) {
    // Position, size and line width are scaled and rounded to the nearest whole number, halves up:
    // at 1.25, 10 becomes 12.5 and so 13, 480 becomes 600, and the line stays 1 wide, while 1.5
    // gives 2.
    const struct {
        float scale;
        double x, width, height, lineWidth;
    } cases[] = {
        {1.25f, 13, 600, 300, 1},
        {1.5f, 15, 720, 360, 2},
        {2.0f, 20, 960, 480, 2},
    };
    for (const auto& c : cases) {
        standIn::reset();
        standIn::setScreenScale(c.scale);
        char program[] = "tarvenil", display[] = "-display", name[] = ":7";
        char* argv[] = {program, display, name, nullptr};
        int argc = 3;
        runApplication(&argc, argv);

        std::vector<RecordedCall> expected = {
            expectedGlutInit(3),
            callWithText("screenScale", ":7"),
            call("glutInitWindowPosition", {c.x, c.x}),
            call("glutInitWindowSize", {c.width, c.height}),
            call("glutInitDisplayMode", {18}),
            expectedGlutCreateWindow("Tarvenil"),
            call("setWindowIdentity"),
            call("glClearColor", {0, 0, 0, 0}),
            call("glEnable", {GL_DEPTH_TEST}),
        };
        if (c.lineWidth != 1) {
            expected.push_back(call("glLineWidth", {c.lineWidth}));
        }
        appendStateHandlersAndLoop(expected);
        EXPECT_EQ(expected, standIn::calls()) << "at " << c.scale;
        EXPECT_EQ(c.scale, scene.displayScale);
    }
}

TEST_F(ApplicationTest, AMoveToAnotherDensityWidensLinesAndRedraws) {
    scene = distinctScene();
    SceneState expectedScene = scene;
    expectedScene.displayScale = 1.0f;
    // Unlike start-up, a change sends the width even when it is 1, since the screen left may have
    // set a wider one. 2.5 rounds to 3.
    changeDisplayScale(1.0f);
    changeDisplayScale(2.5f);
    const std::vector<RecordedCall> expected = {
        call("glLineWidth", {1}),
        call("glutPostRedisplay"),
        call("glLineWidth", {3}),
        call("glutPostRedisplay"),
    };
    EXPECT_EQ(expected, standIn::calls());
    expectedScene.displayScale = 2.5f;
    EXPECT_SAME_SCENE(expectedScene, scene);
}

}  // namespace
