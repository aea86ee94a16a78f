// The display and reshape handlers and the report of OpenGL errors.
#pragma once

// GLUT display handler: clears, sets the view transform from the scene state,
// draws the galaxy inside it, reports an error if one was recorded, swaps.
void displayFrame();

// GLUT reshape handler: viewport and perspective projection for the new
// client size in pixels; leaves the modelview matrix current and identity.
void reshapeView(int width, int height);

// Reads the GL error flag once; if an error was recorded, prints one line
// naming `line` as the place of the check.
void reportGLError(int line);
