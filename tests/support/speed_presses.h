// The orbit speed that presses of the arrow keys make, as the program's own
// key handling makes it.
#pragma once

#include "app/gl_api.h"
#include "input/controls.h"

// The speed after `right` presses of Right and then `left` of Left.
inline float speedAfterPresses(int right, int left) {
    SceneState state;
    for (int i = 0; i < right; ++i) {
        applySpecialKey(state, GLUT_KEY_RIGHT);
    }
    for (int i = 0; i < left; ++i) {
        applySpecialKey(state, GLUT_KEY_LEFT);
    }
    return state.orbitSpeed;
}
