// Inputs that must change nothing, shared by the tests of the scene changes
// and of the handlers.
#pragma once

#include <limits>

#include "app/gl_api.h"

// Special keys other than the four arrows: function keys, Page Up/Down,
// Home, End, Insert, the modifiers freeglut reports (Shift, Ctrl, Alt: 112
// and up), and codes no key has.
inline const int kOtherSpecialKeys[] = {GLUT_KEY_F1, GLUT_KEY_F12, GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN,
                                        GLUT_KEY_HOME, GLUT_KEY_END, GLUT_KEY_INSERT, 112, 113, 114, 115,
                                        116, 117, 0, -1, 99, 104, 1000, std::numeric_limits<int>::min()};

// Mouse buttons other than the left: middle, right, and the wheel's two.
inline const int kOtherMouseButtons[] = {GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON, 3, 4};
