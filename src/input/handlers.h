// The GLUT handlers of the animation clock, the keyboard and the mouse; each
// turns its event into a scene-state change and asks for a frame if needed.
#pragma once

// GLUT idle handler: one animation tick per call.
void advanceTick();

// GLUT keyboard handler: Esc ends the program, space pauses and resumes.
void handleKey(unsigned char key, int x, int y);

// GLUT special-key handler: the arrow keys change orbit speed and zoom.
void handleSpecialKey(int key, int x, int y);

// GLUT mouse handler: the left button starts and ends a drag.
void handleMouseButton(int button, int state, int x, int y);

// GLUT motion handler: a left drag turns the view.
void handleMouseDrag(int x, int y);

// GLUT window status handler: the clock stands while the window is hidden or
// wholly covered, and goes on from the same tick when it shows again, unless
// paused.
void handleWindowStatus(int state);
