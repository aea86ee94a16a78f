// How each input event changes the scene state, free of GL and GLUT so that
// it can be exercised without a window.
#pragma once

#include "app/scene_state.h"

// Advances the animation clock by one tick, wrapping from 2^31 - 1 to -2^31.
void advanceClock(SceneState& state);

// Whether the clock runs: not paused, and the window shown, since a window
// nobody sees shows no frame; advanceTick is the idle handler exactly then.
bool clockRuns(const SceneState& state);

// Flips between running and paused; returns whether the clock now runs.
bool toggleAnimation(SceneState& state);

// Notes whether any of the window can be seen; returns true when that starts
// or stops the clock.
bool showWindow(SceneState& state, bool shown);

// Applies a GLUT special key: Left and Right change the orbit speed, Up and
// Down the zoom. Returns true for the four arrows (the picture may have
// changed), false for any other key, which changes nothing.
bool applySpecialKey(SceneState& state, int key);

// Starts a drag on a left press at (x, y) pixels and ends it on a left
// release; other buttons leave the state alone.
void applyMouseButton(SceneState& state, int button, int buttonState, int x, int y);

// Turns the view by the pixels moved since the last event, one degree per
// 96-DPI pixel: across about Y, down about X. Returns false, changing
// nothing, when no left-button drag is under way.
bool applyDrag(SceneState& state, int x, int y);
