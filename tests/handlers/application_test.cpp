#include <vector>

#include "app/application.h"
#include "input/handlers.h"
#include "recording_fixture.h"
#include "scene_compare.h"
#include "render/frame.h"

namespace {

using ApplicationTest = RecordingTest;

TEST_F(ApplicationTest, OpensTheWindowSetsStateRegistersHandlersThenLoops) {
    char program[] = "tarvenil";
    char option[] = "-unknown-option";
    char* argv[] = {program, option, nullptr};
    int argc = 2;
    scene = distinctScene();
    const SceneState before = scene;
    runApplication(&argc, argv);

    const std::vector<RecordedCall> expected = {
        expectedGlutInit(2),
        call("glutInitWindowPosition", {10, 10}),
        call("glutInitWindowSize", {480, 240}),
        call("glutInitDisplayMode", {18}),
        expectedGlutCreateWindow("Tarvenil"),
        call("glClearColor", {0, 0, 0, 0}),
        call("glEnable", {GL_DEPTH_TEST}),
        callWithHandler("glutReshapeFunc", reshapeView),
        callWithHandler("glutKeyboardFunc", handleKey),
        callWithHandler("glutMouseFunc", handleMouseButton),
        callWithHandler("glutMotionFunc", handleMouseDrag),
        callWithHandler("glutSpecialFunc", handleSpecialKey),
        callWithHandler("glutIdleFunc", advanceTick),
        callWithHandler("glutDisplayFunc", displayFrame),
        call("glutMainLoop"),
    };
    EXPECT_EQ(expected, standIn::calls());
    EXPECT_SAME_SCENE(before, scene) << "main writes no field";
}

}  // namespace
