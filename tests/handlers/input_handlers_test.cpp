/*
 * Calls the input handlers directly and checks what they leave in the global scene and which GLUT
 * calls they make. A change of view, speed or zoom asks for a redisplay; pausing and hiding work
 * through the idle handler, which is installed only while the scene is animating and the window is
 * shown. The fixture gives each test a fresh scene and recording, and tests that need a clean
 * start midway reset again. Esc is tested in a child process, since it ends the program.
 */
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "float_bits.h"
#include "input/handlers.h"
#include "other_inputs.h"
#include "recording_fixture.h"

namespace {

using InputHandlersTest = RecordingTest;

TEST_F(InputHandlersTest, IdleCallAdvancesTheClockAndAsksForAFrame) {
    advanceTick();
    advanceTick();
    EXPECT_EQ(2, scene.tick);
    EXPECT_EQ(2u, standIn::callsNamed("glutPostRedisplay").size());
    // The total equals the count of redisplays, so the idle handler made no other call.
    EXPECT_EQ(2u, standIn::calls().size());
}

TEST_F(InputHandlersTest, SpaceRemovesAndReinstallsTheIdleHandlerWithoutAFrame) {
    handleKey(' ', 10, 20);
    EXPECT_FALSE(scene.animating);
    handleKey(' ', 10, 20);
    EXPECT_TRUE(scene.animating);
    // The handler's type is spelled out because it cannot be deduced from nullptr.
    const std::vector<RecordedCall> expected = {
        callWithHandler<void()>("glutIdleFunc", nullptr),
        callWithHandler("glutIdleFunc", advanceTick),
    };
    EXPECT_EQ(expected, standIn::calls());
    EXPECT_EQ(advanceTick, standIn::idleHandler());
}

// Hidden or wholly covered, the window shows no frame, so the idle handler
// goes; shown again, it comes back unless the user paused meanwhile, after a
// redisplay of the tick it stood at. Space while hidden pauses and resumes
// without bringing the clock back.
TEST_F(InputHandlersTest, TheClockStandsWhileTheWindowIsHidden) {
    handleWindowStatus(GLUT_FULLY_RETAINED);
    handleWindowStatus(GLUT_PARTIALLY_RETAINED);
    EXPECT_TRUE(standIn::calls().empty()) << "shown from the start: nothing to change";
    // Hiding removes the idle handler once; going on to fully covered makes no call, as the window
    // was already out of sight.
    handleWindowStatus(GLUT_HIDDEN);
    handleWindowStatus(GLUT_FULLY_COVERED);
    handleKey(' ', 0, 0);
    handleWindowStatus(GLUT_FULLY_RETAINED);
    EXPECT_EQ(nullptr, standIn::idleHandler()) << "paused while hidden";
    // Covered while paused: the clock already stands, so this makes no call. The space that
    // follows resumes the animation but sends nullptr again, because the window is still covered.
    handleWindowStatus(GLUT_FULLY_COVERED);
    handleKey(' ', 0, 0);
    handleWindowStatus(GLUT_PARTIALLY_RETAINED);
    const std::vector<RecordedCall> expected = {
        callWithHandler<void()>("glutIdleFunc", nullptr),  // hidden
        callWithHandler<void()>("glutIdleFunc", nullptr),  // space: paused
        callWithHandler<void()>("glutIdleFunc", nullptr),  // space: resumed, but covered
        call("glutPostRedisplay"),                         // partly shown: the tick it stood at,
        callWithHandler("glutIdleFunc", advanceTick),      // then the clock
    };
    EXPECT_EQ(expected, standIn::calls());
    EXPECT_EQ(advanceTick, standIn::idleHandler());
    // The redisplay on showing the window draws the old tick; it does not advance it.
    EXPECT_EQ(0, scene.tick);
    EXPECT_TRUE(scene.animating);
}

TEST_F(InputHandlersTest, CharacterKeysOtherThanEscAndSpaceDoNothing) {
    for (int key = 0; key < 256; ++key) {
        // Esc would end the test process and space would toggle the pause.
        if (key == 27 || key == 32) {
            continue;
        }
        handleKey(static_cast<unsigned char>(key), 0, 0);
    }
    EXPECT_TRUE(standIn::calls().empty());
    EXPECT_TRUE(scene.animating);
    EXPECT_FLOAT_BITS(0.1f, scene.orbitSpeed);
    EXPECT_FLOAT_BITS(1.0f, scene.zoom);
}

TEST_F(InputHandlersTest, ArrowKeysChangeTheSceneAndAskForAFrame) {
    struct Case {
        int key;
        float orbitSpeed, zoom;
    };
    // Left and Right step the speed by 0.001. Up takes the zoom to 0.99 and Down to 1 / 0.99 =
    // 1.0101010, so the two undo each other but for rounding.
    const Case cases[] = {
        {GLUT_KEY_LEFT, 0.099f, 1.0f},
        {GLUT_KEY_RIGHT, 0.101f, 1.0f},
        {GLUT_KEY_UP, 0.1f, 0.99f},
        {GLUT_KEY_DOWN, 0.1f, 1.0101010f},
    };
    for (const Case& c : cases) {
        // Each case starts from the initial scene, or the steps would add up across cases.
        scene = SceneState{};
        standIn::reset();
        handleSpecialKey(c.key, 3, 4);
        EXPECT_FLOAT_BITS(c.orbitSpeed, scene.orbitSpeed);
        EXPECT_FLOAT_BITS(c.zoom, scene.zoom);
        EXPECT_EQ(std::vector<RecordedCall>{call("glutPostRedisplay")}, standIn::calls());
    }
}

TEST_F(InputHandlersTest, OtherSpecialKeysAskForNoFrame) {
    for (int key : kOtherSpecialKeys) {
        handleSpecialKey(key, 0, 0);
    }
    EXPECT_TRUE(standIn::calls().empty());
}

TEST_F(InputHandlersTest, ArrowsStillWorkWhilePaused) {
    handleKey(' ', 0, 0);
    // Drops the glutIdleFunc call made by the space, leaving the arrow's redisplay alone in the
    // recording.
    standIn::reset();
    handleSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_EQ(std::vector<RecordedCall>{call("glutPostRedisplay")}, standIn::calls());
    EXPECT_EQ(0, scene.tick);
}

TEST_F(InputHandlersTest, LeftDragTurnsTheViewAndAsksForAFramePerMotion) {
    handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    EXPECT_TRUE(standIn::calls().empty()) << "a press asks for no frame";
    // One pixel turns the view one degree, and vertical motion turns it about x: 45 down, then 45
    // more down and 30 across, give 90 and 30. The motion to 500, 500 comes after the release and
    // must change nothing.
    handleMouseDrag(100, 145);
    handleMouseDrag(130, 190);
    handleMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 130, 190);
    handleMouseDrag(500, 500);
    EXPECT_FLOAT_BITS(90.0f, scene.rotationX);
    EXPECT_FLOAT_BITS(30.0f, scene.rotationY);
    EXPECT_FALSE(scene.dragging);
    EXPECT_EQ(2u, standIn::calls().size());
    EXPECT_EQ(2u, standIn::callsNamed("glutPostRedisplay").size());
}

TEST_F(InputHandlersTest, DragsWithOtherButtonsChangeNothing) {
    for (int button : kOtherMouseButtons) {
        handleMouseButton(button, GLUT_DOWN, 10, 10);
        handleMouseDrag(200, 200);
        handleMouseButton(button, GLUT_UP, 200, 200);
    }
    EXPECT_TRUE(standIn::calls().empty());
    EXPECT_FLOAT_BITS(0.0f, scene.rotationX);
    EXPECT_FLOAT_BITS(0.0f, scene.rotationY);
}

using InputHandlersDeathTest = InputHandlersTest;

// In the dying child: what the stand-in saw between the key and the exit.
void reportCallsAtExit() {
    // Written to stderr because EXPECT_EXIT matches its pattern against the child's stderr.
    std::fprintf(stderr, "calls before exit: %zu\n", standIn::calls().size());
}

// Esc ends the program through exit(0), so exit handlers run, and does
// nothing first: no frame, no GLUT call.
TEST_F(InputHandlersDeathTest, EscEndsTheProgramWithStatusZeroRunningOrPaused) {
    // Running comes first, since the pause made for the second round stays in the parent's scene.
    for (bool paused : {false, true}) {
        if (paused) {
            handleKey(' ', 0, 0);
            ASSERT_FALSE(scene.animating);
        }
        // The block runs in a child process, so the exit, the reset and the registered function do
        // not touch this one. The reset drops the idle call that pausing made; without it the
        // paused round would report 1 call.
        EXPECT_EXIT(
            {
                standIn::reset();
                std::atexit(reportCallsAtExit);
                handleKey(27, 0, 0);
            },
            testing::ExitedWithCode(0), "calls before exit: 0\n")
            << (paused ? "paused" : "running");
    }
}

}  // namespace
