// The text of an OpenGL error code, as GLU words it; null for a code GLU has
// no text for.
#pragma once

#include "app/gl_api.h"

const char* glErrorText(GLenum error);
