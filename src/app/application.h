// Window set-up and the event loop: everything main does.
#pragma once

// Puts the fresh context into its fixed render state: black clear, depth
// test, and lines as wide as the screen's density asks for.
void initRenderState();

// Hands every event handler to GLUT, in the order GLUT is meant to see them.
void registerHandlers();

// The window is now on a screen with `scale` screen pixels per 96-DPI pixel:
// lines and drags follow it, and the picture is drawn again.
void changeDisplayScale(float scale);

// Gives the command line to GLUT, opens the window at the screen's density,
// registers the handlers and enters GLUT's event loop, which does not come
// back.
void runApplication(int* argc, char** argv);
