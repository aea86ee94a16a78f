// The text of an OpenGL error code, as GLU words it; null for a code GLU has
// no text for.
#pragma once

#include "app/gl_api.h"

const char* glErrorText(GLenum error);

// The same words from the program's own table, for the page's GLU, which has
// no table of its own (web/page_gl.cpp); null for any other code.
const char* glErrorTextOwn(GLenum error);
