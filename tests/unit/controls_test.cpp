/*
 * Drives the scene's input handling directly, with no window or GL context: each test makes a
 * fresh SceneState, applies key presses, drags, window statuses or clock ticks to it, and checks
 * the fields and return values that result. The cases chain calls on one state where order
 * matters, since a drag needs a left press before it and the clock depends on both the pause and
 * the window's visibility. Speed, zoom and rotation are compared as exact single-precision
 * results, so a change in rounding fails here as surely as a change in behaviour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/gl_api.h"
#include "float_bits.h"
#include "input/controls.h"
#include "other_inputs.h"

namespace {

// For arrow keys only, since every press must report that it was handled, even one that leaves the
// zoom at its limit. A failed ASSERT leaves this helper alone, and the calling test goes on.
void press(SceneState& state, int key, int times) {
    for (int i = 0; i < times; ++i) {
        ASSERT_TRUE(applySpecialKey(state, key));
    }
}

TEST(AnimationClock, CountsAndWrapsAtThirtyTwoBits) {
    struct Case {
        std::int32_t before, after;
    };
    // The step past the largest value must land on the smallest; plain signed addition there would
    // be undefined behaviour in C++.
    const Case cases[] = {
        {0, 1},
        {-1, 0},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min() + 1},
    };
    for (const Case& c : cases) {
        SceneState state;
        state.tick = c.before;
        advanceClock(state);
        EXPECT_EQ(c.after, state.tick);
    }
}

TEST(AnimationClock, SpaceTogglesBetweenRunningAndPaused) {
    SceneState state;
    EXPECT_FALSE(toggleAnimation(state));
    EXPECT_FALSE(state.animating);
    EXPECT_TRUE(toggleAnimation(state));
    EXPECT_TRUE(state.animating);
}

// The clock runs only while the user has not paused and the window shows;
// space while hidden changes the pause alone.
TEST(AnimationClock, StandsWhileTheWindowIsHidden) {
    struct Step {
        const char* what;
        bool shown;  // for a window status; ignored for space
        bool isSpace;
        // `clockChanges` is whether this step starts or stops the clock, and `runs` is whether it
        // runs afterwards.
        bool clockChanges, runs;
    };
    // The second space while hidden lifts the pause, yet the clock still stands, so
    // toggleAnimation must return false there; only the showing that follows starts it.
    const Step steps[] = {
        {"shown at the start", true, false, false, true},
        {"hidden", false, false, true, false},
        {"hidden again", false, false, false, false},
        {"space while hidden", false, true, false, false},
        {"shown, paused", true, false, false, false},
        {"hidden while paused", false, false, false, false},
        {"space while hidden", false, true, false, false},
        {"shown, running", true, false, true, true},
    };
    SceneState state;
    for (const Step& step : steps) {
        // Read before the step acts, so that the reported change can be checked against the real
        // one.
        const bool runsBefore = clockRuns(state);
        if (step.isSpace) {
            EXPECT_EQ(step.runs, toggleAnimation(state)) << step.what;
        } else {
            EXPECT_EQ(step.clockChanges, showWindow(state, step.shown)) << step.what;
        }
        EXPECT_EQ(step.clockChanges, clockRuns(state) != runsBefore) << step.what;
        EXPECT_EQ(step.runs, clockRuns(state)) << step.what;
    }
    // Starting and stopping must not themselves advance the clock.
    EXPECT_EQ(0, state.tick);
}

TEST(ArrowKeys, StepSpeedAndZoomInSinglePrecision) {
    SceneState state;
    // Ten steps of 0.99 give about 0.90438, and ten steps back must round to exactly 1.
    press(state, GLUT_KEY_UP, 10);
    EXPECT_FLOAT_BITS(0.90438217f, state.zoom);
    press(state, GLUT_KEY_DOWN, 10);
    EXPECT_FLOAT_BITS(1.0f, state.zoom);

    // A hundred steps of 0.001 from 0.1 gather rounding error, which the expected values keep:
    // 0.2000002 rather than 0.2.
    press(state, GLUT_KEY_RIGHT, 100);
    EXPECT_FLOAT_BITS(0.2000002f, state.orbitSpeed);

    SceneState slowing;
    press(slowing, GLUT_KEY_LEFT, 100);
    EXPECT_FLOAT_BITS(-2.5844201e-8f, slowing.orbitSpeed);  // not exactly zero
    EXPECT_FLOAT_BITS(1.0f, slowing.zoom);
}

TEST(ArrowKeys, ZoomNeverBecomesInfiniteAndUpAlwaysWorksAgain) {
    SceneState state;
    press(state, GLUT_KEY_DOWN, 8827);
    const float largest = state.zoom;
    EXPECT_TRUE(std::isfinite(largest));
    // The double literal makes this division double precision, so the quotient can pass the
    // largest float without becoming infinite. It shows that the zoom stopped at its last possible
    // step, not earlier.
    EXPECT_GT(largest / 0.99, double(std::numeric_limits<float>::max()));
    press(state, GLUT_KEY_DOWN, 5);  // the 8,828th press would overflow
    EXPECT_FLOAT_BITS(largest, state.zoom);
    press(state, GLUT_KEY_UP, 1);
    EXPECT_LT(state.zoom, largest);

    SceneState top;
    top.zoom = std::numeric_limits<float>::max();
    press(top, GLUT_KEY_DOWN, 1);
    EXPECT_FLOAT_BITS(std::numeric_limits<float>::max(), top.zoom);
}

TEST(ArrowKeys, UpSettlesOnASubnormalZoomThatStaysPositive) {
    SceneState state;
    press(state, GLUT_KEY_UP, 9876);
    // Subnormal floats are whole multiples of denorm_min. At 50 units a further step gives 49.5, a
    // tie that rounds to the even 50, so the zoom stays there and never reaches zero.
    const float settled = 50 * std::numeric_limits<float>::denorm_min();
    EXPECT_FLOAT_BITS(settled, state.zoom);
    press(state, GLUT_KEY_UP, 10);
    EXPECT_FLOAT_BITS(settled, state.zoom);
}

TEST(ArrowKeys, OtherSpecialKeysChangeNothing) {
    for (int key : kOtherSpecialKeys) {
        SceneState state;
        EXPECT_FALSE(applySpecialKey(state, key)) << key;
        EXPECT_FLOAT_BITS(0.1f, state.orbitSpeed);
        EXPECT_FLOAT_BITS(1.0f, state.zoom);
    }
}

TEST(MouseDrag, LeftDragTurnsOneDegreePerPixel) {
    struct Case {
        const char* what;
        int pressX, pressY;
        int moveX, moveY;
        float rotationX, rotationY;
    };
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // Vertical motion turns about X and horizontal about Y: from (200, 200) to (150, 170) gives
    // -30 and -50. In the last case the distance is 4294967295, too large for an int, so the
    // subtraction needs a wider type.
    const Case cases[] = {
        {"90 pixels down tilts edge-on", 100, 50, 100, 140, 90.0f, 0.0f},
        {"360 pixels right, not wrapped", 10, 10, 370, 10, 0.0f, 360.0f},
        {"up and left turn backwards", 200, 200, 150, 170, -30.0f, -50.0f},
        {"outside the window", 5, 5, -100, 100000, 99995.0f, -105.0f},
        {"across the whole int range", least, most, most, least, -4294967295.0f, 4294967295.0f},
    };
    for (const Case& c : cases) {
        SceneState state;
        applyMouseButton(state, GLUT_LEFT_BUTTON, GLUT_DOWN, c.pressX, c.pressY);
        EXPECT_TRUE(state.dragging) << c.what;
        EXPECT_TRUE(applyDrag(state, c.moveX, c.moveY)) << c.what;
        EXPECT_FLOAT_BITS(c.rotationX, state.rotationX);
        EXPECT_FLOAT_BITS(c.rotationY, state.rotationY);
        // The next event measures from this point, so each handled drag must store it.
        EXPECT_EQ(c.moveX, state.lastMouseX);
        EXPECT_EQ(c.moveY, state.lastMouseY);
    }
}

TEST(MouseDrag, TurnsOneDegreePerNinetySixDpiPixelAtAnyDensity) {
    // Distances are divided by the scale: at 1.25, 100 pixels down turn 80 degrees and 25 left
    // turn -20.
    const struct {
        float scale;
        int down, right;  // screen pixels
        float rotationX, rotationY;
    } cases[] = {
        {1.0f, 90, 30, 90.0f, 30.0f},
        {1.25f, 100, -25, 80.0f, -20.0f},
        {1.5f, 135, 45, 90.0f, 30.0f},
        {2.0f, 180, -60, 90.0f, -30.0f},
    };
    for (const auto& c : cases) {
        SceneState state;
        state.displayScale = c.scale;
        applyMouseButton(state, GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 50);
        EXPECT_TRUE(applyDrag(state, 200 + c.right, 50 + c.down));
        EXPECT_FLOAT_BITS(c.rotationX, state.rotationX) << "at " << c.scale;
        EXPECT_FLOAT_BITS(c.rotationY, state.rotationY) << "at " << c.scale;
        EXPECT_EQ(200 + c.right, state.lastMouseX) << "kept in screen pixels";
    }
}

TEST(MouseDrag, EachEventCountsOnlyItsOwnMotion) {
    SceneState state;
    applyMouseButton(state, GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    // Ninety moves of one pixel down must add up to 90 degrees; measuring each from the press
    // point would give 1 + 2 + ... + 90 = 4095. Sideways the last move ends at 90 % 7 = 6, which
    // the drag after the loop takes back to 0.
    for (int y = 1; y <= 90; ++y) {
        applyDrag(state, y % 7, y);  // wanders sideways and comes back
    }
    applyDrag(state, 0, 90);
    EXPECT_FLOAT_BITS(90.0f, state.rotationX);
    EXPECT_FLOAT_BITS(0.0f, state.rotationY);

    applyMouseButton(state, GLUT_LEFT_BUTTON, GLUT_UP, 0, 90);
    EXPECT_FALSE(state.dragging);
    EXPECT_FALSE(applyDrag(state, 300, 300));
    EXPECT_FLOAT_BITS(90.0f, state.rotationX);
    EXPECT_FLOAT_BITS(0.0f, state.rotationY);
}

TEST(MouseDrag, OtherButtonsNeitherStartNorEndADrag) {
    for (int button : kOtherMouseButtons) {
        SceneState state;
        applyMouseButton(state, button, GLUT_DOWN, 40, 40);
        EXPECT_FALSE(state.dragging);
        EXPECT_FALSE(applyDrag(state, 80, 80));
        EXPECT_FLOAT_BITS(0.0f, state.rotationX);
        // An ignored press must not store its position either.
        EXPECT_EQ(0, state.lastMouseX);

        // Now a left drag is under way, and releasing another button must leave it so.
        applyMouseButton(state, GLUT_LEFT_BUTTON, GLUT_DOWN, 40, 40);
        applyMouseButton(state, button, GLUT_UP, 40, 40);
        EXPECT_TRUE(state.dragging) << "button " << button << " ended a left drag";
    }
}

}  // namespace
