// The variables through which the handlers talk to each other: input and
// idle handlers write them, the display handler reads them.
#pragma once

#include <cstdint>

struct SceneState {
    std::int32_t starCount = 5000;  // stars drawn per frame
    float orbitSpeed = 0.1f;        // radians per tick covered at radius 1
    float zoom = 1.0f;              // uniform scale of the whole galaxy
    std::int32_t lastMouseX = 0;    // pixels, at the last left press or drag
    std::int32_t lastMouseY = 0;    // pixels, growing downwards
    std::int32_t tick = 0;          // idle calls while the clock runs; wraps at 2^31
    bool dragging = false;          // left button down and not yet up
    float rotationX = 0.0f;         // degrees about X, never wrapped
    float rotationY = 0.0f;         // degrees about Y, never wrapped
    bool animating = true;          // not paused by the user
    float displayScale = 1.0f;      // screen pixels per 96-DPI pixel, from the screen
    bool windowShown = true;        // some of the window can be seen
};

// The program's one scene, statically initialised before main runs.
extern SceneState scene;
