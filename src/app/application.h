// Window set-up and the event loop: everything main does.
#pragma once

// Puts the fresh context into its fixed render state: black clear, depth test.
void initRenderState();

// Hands every event handler to GLUT, in the order GLUT is meant to see them.
void registerHandlers();

// Gives the command line to GLUT, opens the window, registers the handlers and
// enters GLUT's event loop, which does not come back.
void runApplication(int* argc, char** argv);
