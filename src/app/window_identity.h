// How the desktop knows the window for the program's own: its name and icon
// where the window system keeps them and GLUT sets none. One small file per
// platform defines this (window_identity_*.cpp), and the tests' stand-in
// defines it in their place.
#pragma once

// Gives the window GLUT has just made, whose context is current, the
// program's class and icon.
void setWindowIdentity();
