// What the page's GL (page_gl.cpp) calls of WebGL: Emscripten's bindings,
// by their emscripten_gl* names, since the GL 1.1 names are the layer's own;
// and WebGL's error as the page reads it (gl_errors.js). The layer's tests
// link a recording stand-in for these in their place.
#pragma once

#include <GL/gl.h>

extern "C" {
void emscripten_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void emscripten_glClear(GLbitfield mask);
void emscripten_glEnable(GLenum cap);
void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glLineWidth(GLfloat width);
GLuint emscripten_glCreateShader(GLenum type);
void emscripten_glShaderSource(GLuint shader, GLsizei count, const char* const* sources, const GLint* lengths);
void emscripten_glCompileShader(GLuint shader);
GLuint emscripten_glCreateProgram();
void emscripten_glAttachShader(GLuint program, GLuint shader);
void emscripten_glBindAttribLocation(GLuint program, GLuint index, const char* name);
void emscripten_glLinkProgram(GLuint program);
void emscripten_glUseProgram(GLuint program);
GLint emscripten_glGetUniformLocation(GLuint program, const char* name);
void emscripten_glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
void emscripten_glGenBuffers(GLsizei count, GLuint* buffers);
void emscripten_glBindBuffer(GLenum target, GLuint buffer);
void emscripten_glBufferData(GLenum target, long size, const void* data, GLenum usage);
void emscripten_glEnableVertexAttribArray(GLuint index);
void emscripten_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                      const void* pointer);
void emscripten_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void emscripten_glGetFloatv(GLenum name, GLfloat* values);
void emscripten_glDisableVertexAttribArray(GLuint index);
void emscripten_glUniform1f(GLint location, GLfloat value);
void emscripten_glUniform2f(GLint location, GLfloat x, GLfloat y);
void emscripten_glGetIntegerv(GLenum name, GLint* values);
void emscripten_glGenTextures(GLsizei count, GLuint* textures);
void emscripten_glBindTexture(GLenum target, GLuint texture);
void emscripten_glTexParameteri(GLenum target, GLenum name, GLint value);
void emscripten_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels);
void emscripten_glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                GLenum format, GLenum type, const void* pixels);

// Whether the context is WebGL 2's, whose shaders can read a texture by
// texel and know their vertex's number.
int pageWebGL2();

// WebGL's error read where the GPU had caught up, or GL_NO_ERROR; reading it
// clears it.
GLenum pageWebGLError();
}
