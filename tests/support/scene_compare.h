// Whole-scene comparison for tests of code that must write no scene field.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "app/scene_state.h"
#include "float_bits.h"

// A scene whose every field differs from its initial value, so that a
// handler resetting or recomputing any one of them shows.
inline SceneState distinctScene() {
    SceneState state;
    state.starCount = 4321;
    state.orbitSpeed = -0.0371f;
    state.zoom = 1.875f;
    state.lastMouseX = -17;
    state.lastMouseY = 923;
    state.tick = 2147483000;
    state.dragging = true;
    state.rotationX = 412.5f;
    state.rotationY = -73.25f;
    state.animating = false;
    state.displayScale = 1.75f;
    state.windowShown = false;
    return state;
}

// Every field equal, floats to the bit.
inline bool sameScene(const SceneState& a, const SceneState& b) {
    return a.starCount == b.starCount && floatBits(a.orbitSpeed) == floatBits(b.orbitSpeed) &&
           floatBits(a.zoom) == floatBits(b.zoom) && a.lastMouseX == b.lastMouseX &&
           a.lastMouseY == b.lastMouseY && a.tick == b.tick && a.dragging == b.dragging &&
           floatBits(a.rotationX) == floatBits(b.rotationX) &&
           floatBits(a.rotationY) == floatBits(b.rotationY) && a.animating == b.animating &&
           floatBits(a.displayScale) == floatBits(b.displayScale) && a.windowShown == b.windowShown;
}

inline std::ostream& operator<<(std::ostream& out, const SceneState& s) {
    return out << "{stars " << s.starCount << ", speed " << s.orbitSpeed << ", zoom " << s.zoom
               << ", mouse " << s.lastMouseX << "," << s.lastMouseY << ", tick " << s.tick
               << ", dragging " << s.dragging << ", rotation " << s.rotationX << "," << s.rotationY
               << ", animating " << s.animating << ", scale " << s.displayScale
               << ", shown " << s.windowShown << "}";
}

#define EXPECT_SAME_SCENE(expected, actual) \
    EXPECT_TRUE(sameScene(expected, actual)) << "expected " << (expected) << "\n     got " << (actual) << "\n"
