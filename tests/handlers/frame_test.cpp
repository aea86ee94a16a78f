/*
 * Checks the drawing side against the recorder: a frame's calls in order, the galaxy's vertices,
 * the projection set on a reshape, and the text printed for GL errors. displayFrame reads the
 * global scene, wraps the galaxy's one pair of glBegin and glEnd in the view transforms, then
 * checks for an error and swaps. Tests that draw or report several times reset the recorder in
 * between when they look at one drawing alone.
 */
#include <cstring>
#include <string>
#include <vector>

#include "recording_fixture.h"
#include "scene_compare.h"
#include "render/frame.h"
#include "render/galaxy.h"

namespace {

using FrameTest = RecordingTest;

// The recorded calls with the vertices left out, plus how many there were.
std::vector<RecordedCall> callsWithoutVertices() {
    std::vector<RecordedCall> rest;
    for (const RecordedCall& each : standIn::calls()) {
        // The name is a C string, so == would compare addresses and not the text.
        if (std::strcmp(each.name, "glVertex3f") != 0) {
            rest.push_back(each);
        }
    }
    return rest;
}

TEST_F(FrameTest, DisplayBuildsTheViewFromTheSceneAndDrawsInsideIt) {
    scene = distinctScene();
    // The zoom and the angles are exact in binary, so they reach the recorded doubles unchanged
    // and can be compared for equality.
    scene.starCount = 5000;
    scene.zoom = 0.75f;
    scene.rotationX = 90.0f;
    scene.rotationY = -33.5f;
    scene.orbitSpeed = 0.1f;
    const SceneState before = scene;
    displayFrame();

    // GL applies the last transform to a vertex first: the galaxy turns about y, then x, is
    // scaled, and then moves 6 away from the eye. The push and pop keep one frame's view from
    // piling onto the next. glGetError comes after glEnd because GL does not allow it inside a
    // pair.
    const std::vector<RecordedCall> expected = {
        call("glClear", {0x4100}),
        call("glPushMatrix"),
        call("glTranslatef", {0, 0, -6}),
        call("glScalef", {0.75, 0.75, 0.75}),
        call("glRotatef", {90, 1, 0, 0}),
        call("glRotatef", {-33.5, 0, 1, 0}),
        call("glBegin", {GL_LINES}),
        call("glEnd"),
        call("glPopMatrix"),
        call("glFlush"),
        call("glGetError"),
        call("glutSwapBuffers"),
    };
    EXPECT_EQ(expected, callsWithoutVertices());
    EXPECT_EQ(21486u, standIn::vertexCount());
    EXPECT_EQ("", standIn::glMisuse());
    EXPECT_SAME_SCENE(before, scene) << "the display handler writes no field";
}

TEST_F(FrameTest, GalaxyIsOneLinesPairHoldingOnlyVerticesInThePlane) {
    drawGalaxy();
    const std::vector<RecordedCall>& calls = standIn::calls();
    // The 2 more are glBegin at index 0 and glEnd at the end, so the vertices lie from index 1 to
    // size - 2.
    ASSERT_EQ(21486u + 2, calls.size());
    EXPECT_EQ(call("glBegin", {GL_LINES}), calls.front());
    EXPECT_EQ(call("glEnd"), calls.back());
    for (std::size_t i = 1; i + 1 < calls.size(); ++i) {
        ASSERT_STREQ("glVertex3f", calls[i].name) << i;
        ASSERT_EQ(0.0, calls[i].args[2]) << i;
    }
    // The first star's first segment, sent exactly as single precision.
    EXPECT_NEAR(0.0097878, calls[1].args[0], 5e-8);
    // The tolerance is half a unit of the seventh decimal, the last one written here.
    EXPECT_NEAR(0.1080257, calls[2].args[1], 5e-8);
}

TEST_F(FrameTest, GalaxyFollowsTickAndSpeedFromTheScene) {
    scene.orbitSpeed = 0.0f;
    drawGalaxy();
    EXPECT_EQ(10000u, standIn::vertexCount());
    // A copy, because the reset below empties the recording. Index 1 is the first vertex, after
    // glBegin.
    const RecordedCall stillFirst = standIn::calls()[1];

    standIn::reset();
    scene.tick = 500;
    drawGalaxy();
    EXPECT_EQ(stillFirst, standIn::calls()[1]) << "at speed 0 the tick moves nothing";

    standIn::reset();
    // The tick is still 500, so the speed alone accounts for the moved vertex.
    scene.orbitSpeed = 0.1f;
    drawGalaxy();
    EXPECT_FALSE(stillFirst == standIn::calls()[1]);
}

TEST_F(FrameTest, ReshapeMatchesViewportAndProjectionToTheWindow) {
    struct Case {
        int width, height;
        double aspect;
    };
    // A zero height is taken as one pixel so the projection stays finite.
    const Case cases[] = {{480, 240, 2.0},      {300, 300, 1.0},          {640, 480, 640.0 / 480.0},
                          {1000, 300, 10.0 / 3.0}, {1, 1, 1.0},          {480, 0, 480.0},
                          {0, 0, 0.0},          {10000, 10000, 1.0}};
    // The aspect is width over height, with the height raised to 1 for this alone: 480 x 0 gives
    // 480 / 1, while glViewport still gets the 0. gluPerspective multiplies the current matrix,
    // hence the identity before it, and the mode ends on modelview, where displayFrame puts its
    // transforms.
    for (const Case& c : cases) {
        standIn::reset();
        reshapeView(c.width, c.height);
        const std::vector<RecordedCall> expected = {
            call("glViewport", {0, 0, double(c.width), double(c.height)}),
            call("glMatrixMode", {GL_PROJECTION}),
            call("glLoadIdentity"),
            call("gluPerspective", {50, c.aspect, 0.1, 200}),
            call("glMatrixMode", {GL_MODELVIEW}),
            call("glLoadIdentity"),
        };
        EXPECT_EQ(expected, standIn::calls()) << c.width << "x" << c.height;
    }
}

TEST_F(FrameTest, ErrorReportPrintsOneLinePerRecordedError) {
    struct Case {
        std::vector<GLenum> queued;
        int checks;
        std::string printed;
    };
    // A report reads one error. Two queued errors and one check print the first alone; three
    // checks print both, and the third finds none and prints nothing.
    const Case cases[] = {
        {{}, 1, ""},
        {{GL_INVALID_OPERATION}, 1, "GL Error invalid operation (0x502) at line 89\n"},
        {{GL_INVALID_ENUM, GL_OUT_OF_MEMORY}, 1, "GL Error invalid enumerant (0x500) at line 89\n"},
        {{GL_INVALID_ENUM, GL_OUT_OF_MEMORY},
         3,
         "GL Error invalid enumerant (0x500) at line 89\n"
         "GL Error out of memory (0x505) at line 89\n"},
        // A code GLU has no text for must still make a line, not a crash.
        {{0x507}, 1, "GL Error unknown error (0x507) at line 89\n"},
        // Hexadecimal in lower case.
        {{0xBEEF}, 1, "GL Error unknown error (0xbeef) at line 89\n"},
    };
    for (const Case& c : cases) {
        standIn::reset();
        for (GLenum error : c.queued) {
            standIn::queueErrors({error});
        }
        testing::internal::CaptureStdout();
        for (int i = 0; i < c.checks; ++i) {
            reportGLError(89);
        }
        EXPECT_EQ(c.printed, testing::internal::GetCapturedStdout());
        EXPECT_EQ(std::size_t(c.checks), standIn::callsNamed("glGetError").size());
    }
}

TEST_F(FrameTest, FrameWithAnErrorIsStillFinishedAndSwapped) {
    // One error and two frames: the first frame reads and prints it, the second prints nothing,
    // and both swap. The 89 here comes from displayFrame's own report call.
    standIn::queueErrors({GL_INVALID_VALUE});
    testing::internal::CaptureStdout();
    displayFrame();
    displayFrame();
    EXPECT_EQ("GL Error invalid value (0x501) at line 89\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(2u, standIn::callsNamed("glutSwapBuffers").size());
}

}  // namespace
