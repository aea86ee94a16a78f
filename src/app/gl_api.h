// The one place that knows where each platform keeps the GLUT header; GLUT
// brings in GL and GLU with it. On Windows freeglut's header also routes
// glutInit and glutCreateWindow through the program's own exit.
#pragma once

#if defined(__APPLE__)
#include <GLUT/glut.h>
#else
#include <GL/glut.h>
#endif
