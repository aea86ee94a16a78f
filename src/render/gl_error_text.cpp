/*
 * Puts GL error codes into words, either from a fixed switch or by asking GLU; callers must not
 * free the strings.
 */
#include "render/gl_error_text.h"

const char* glErrorTextOwn(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM: return "invalid enumerant";
    case GL_INVALID_VALUE: return "invalid value";
    case GL_INVALID_OPERATION: return "invalid operation";
    case GL_STACK_OVERFLOW: return "stack overflow";
    case GL_STACK_UNDERFLOW: return "stack underflow";
    case GL_OUT_OF_MEMORY: return "out of memory";
    // GL_NO_ERROR also ends here and gives null.
    default: return nullptr;
    }
}

// GLU hands back unsigned bytes, hence the cast.
const char* glErrorText(GLenum error) { return reinterpret_cast<const char*>(gluErrorString(error)); }
