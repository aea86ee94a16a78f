#include "input/controls.h"

#include <cmath>
#include <cstdint>

#include "app/gl_api.h"

namespace {
constexpr double kSpeedStep = 0.001f;  // radians per tick at radius 1; the single value
constexpr double kZoomStep = 0.99f;    // factor per press; the single value

// Stores a new zoom unless it would be infinite: past that point no key
// could ever bring the galaxy back.
void setZoom(SceneState& state, double zoom) {
    const float stored = static_cast<float>(zoom);
    if (std::isfinite(stored)) {
        state.zoom = stored;
    }
}
}  // namespace

void advanceClock(SceneState& state) {
    // Unsigned addition wraps without undefined behaviour; the conversion
    // back is modulo 2^32.
    state.tick = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.tick) + 1u);
}

bool clockRuns(const SceneState& state) { return state.animating && state.windowShown; }

bool toggleAnimation(SceneState& state) {
    state.animating = !state.animating;
    return clockRuns(state);
}

bool showWindow(SceneState& state, bool shown) {
    const bool ran = clockRuns(state);
    state.windowShown = shown;
    return clockRuns(state) != ran;
}

bool applySpecialKey(SceneState& state, int key) {
    switch (key) {
    case GLUT_KEY_LEFT:
        state.orbitSpeed = static_cast<float>(state.orbitSpeed - kSpeedStep);
        return true;
    case GLUT_KEY_RIGHT:
        state.orbitSpeed = static_cast<float>(state.orbitSpeed + kSpeedStep);
        return true;
    case GLUT_KEY_UP:
        setZoom(state, state.zoom * kZoomStep);
        return true;
    case GLUT_KEY_DOWN:
        setZoom(state, state.zoom / kZoomStep);
        return true;
    default:
        return false;
    }
}

void applyMouseButton(SceneState& state, int button, int buttonState, int x, int y) {
    if (button != GLUT_LEFT_BUTTON) {
        return;
    }
    if (buttonState == GLUT_DOWN) {
        state.dragging = true;
        state.lastMouseX = x;
        state.lastMouseY = y;
    } else if (buttonState == GLUT_UP) {
        state.dragging = false;
    }
}

bool applyDrag(SceneState& state, int x, int y) {
    if (!state.dragging) {
        return false;
    }
    // 64-bit differences: positions far outside the window must not overflow.
    const std::int64_t dx = static_cast<std::int64_t>(x) - state.lastMouseX;
    const std::int64_t dy = static_cast<std::int64_t>(y) - state.lastMouseY;
    state.lastMouseX = x;
    state.lastMouseY = y;
    // A degree per 96-DPI pixel: the same movement of the hand turns the disc
    // the same on any screen.
    const double scale = state.displayScale;
    state.rotationY = static_cast<float>(state.rotationY + static_cast<double>(dx) / scale);
    state.rotationX = static_cast<float>(state.rotationX + static_cast<double>(dy) / scale);
    return true;
}
