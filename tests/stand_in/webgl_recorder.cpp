/*
 * Stands in for the WebGL functions by adding a webgl::Call to one shared list, with the numeric
 * arguments in one vector and any uploaded floats in another. Object names, uniform locations and
 * limits are fixed or set by the test, so the calling code can go through its setup without a
 * graphics context. Matrix uploads are also held between calls, and each draw records a copy of
 * them, which lets a test see what a draw used without replaying the uploads.
 */
#include "webgl_recorder.h"

#include <cstdint>
#include <cstring>

#include "page_gl_webgl.h"

namespace webgl {
namespace {
std::vector<Call> recorded;
// Holds one code at a time: a second setError before the code is read replaces the first.
GLenum pendingError = GL_NO_ERROR;
float widestLine = 1.0f;
// What each matrix uniform holds, as a WebGL program keeps it across draws.
float projection[16];
float modelview[16];

// Takes both vectors by value, so each entry owns its floats and the caller may reuse or free its
// buffer straight after the call.
void record(const char* name, std::vector<double> args, std::vector<float> floats = {}) {
    recorded.push_back(Call{name, std::move(args), std::move(floats)});
}
}  // namespace

const std::vector<Call>& calls() { return recorded; }

std::vector<Call> callsNamed(const std::string& name) {
    std::vector<Call> named;
    for (const Call& call : recorded) {
        if (call.name == name) named.push_back(call);
    }
    return named;
}

// Empties the list and puts the line width limit back to 1. The held matrices and the pending
// error carry over, so a test that checks a draw's matrices should have them uploaded first.
void reset() {
    recorded.clear();
    widestLine = 1.0f;
}

void setError(GLenum error) { pendingError = error; }

void setWidestLine(float width) { widestLine = width; }

}  // namespace webgl

using webgl::record;

extern "C" {
void emscripten_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    record("clearColor", {red, green, blue, alpha});
}
void emscripten_glClear(GLbitfield mask) { record("clear", {static_cast<double>(mask)}); }
void emscripten_glEnable(GLenum cap) { record("enable", {static_cast<double>(cap)}); }
void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    record("viewport", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(width),
                        static_cast<double>(height)});
}
void emscripten_glLineWidth(GLfloat width) { record("lineWidth", {width}); }
GLuint emscripten_glCreateShader(GLenum type) {
    record("createShader", {static_cast<double>(type)});
    // Names are small fixed numbers kept apart by kind: shaders 1 and 2, the program 3, buffers
    // from 4 and textures from 8. A recorded name therefore tells which object was meant.
    return type == 0x8B31 ? 1 : 2;
}
void emscripten_glShaderSource(GLuint shader, GLsizei, const char* const*, const GLint*) {
    // Only the shader's name is kept; the source text and its lengths are not looked at.
    record("shaderSource", {static_cast<double>(shader)});
}
void emscripten_glCompileShader(GLuint shader) { record("compileShader", {static_cast<double>(shader)}); }
GLuint emscripten_glCreateProgram() {
    record("createProgram", {});
    return 3;
}
void emscripten_glAttachShader(GLuint program, GLuint shader) {
    record("attachShader", {static_cast<double>(program), static_cast<double>(shader)});
}
void emscripten_glBindAttribLocation(GLuint program, GLuint index, const char*) {
    record("bindAttribLocation", {static_cast<double>(program), static_cast<double>(index)});
}
void emscripten_glLinkProgram(GLuint program) { record("linkProgram", {static_cast<double>(program)}); }
void emscripten_glUseProgram(GLuint program) { record("useProgram", {static_cast<double>(program)}); }
GLint emscripten_glGetUniformLocation(GLuint, const char* name) {
    record("getUniformLocation", {});
    // Matches the uniform by its text, so renaming one in the shader means changing it here too.
    // An unknown name gives -1, as in GL.
    return std::strcmp(name, "projection") == 0     ? webgl::kProjection
           : std::strcmp(name, "modelview") == 0    ? webgl::kModelview
           : std::strcmp(name, "halfViewport") == 0 ? webgl::kHalfViewport
           : std::strcmp(name, "width") == 0        ? webgl::kWidth
                                                    : -1;
}
void emscripten_glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    float* held = location == webgl::kProjection ? webgl::projection : location == webgl::kModelview ? webgl::modelview
                                                                                                    : nullptr;
    // Copies one matrix of 16 floats, whatever the count. An upload to any other location is
    // recorded below but not held.
    if (held != nullptr) std::memcpy(held, value, sizeof webgl::projection);
    record("uniformMatrix4fv", {static_cast<double>(location), static_cast<double>(count),
                                static_cast<double>(transpose)},
           std::vector<float>(value, value + 16 * count));
}
void emscripten_glGenBuffers(GLsizei count, GLuint* buffers) {
    record("genBuffers", {static_cast<double>(count)});
    // A request for four buffers gets 4, 5, 6 and 7, just below the first texture name.
    for (GLsizei i = 0; i < count; ++i) buffers[i] = static_cast<GLuint>(4 + i);
}
void emscripten_glBindBuffer(GLenum target, GLuint buffer) {
    record("bindBuffer", {static_cast<double>(target), static_cast<double>(buffer)});
}
void emscripten_glBufferData(GLenum target, long size, const void* data, GLenum usage) {
    const float* floats = static_cast<const float*>(data);
    // The size is in bytes and the data is read as floats: 24 bytes give 6 values. The pointer
    // must be readable for the whole size, as the contents are copied now.
    record("bufferData", {static_cast<double>(target), static_cast<double>(size), static_cast<double>(usage)},
           std::vector<float>(floats, floats + size / static_cast<long>(sizeof(float))));
}
void emscripten_glEnableVertexAttribArray(GLuint index) {
    record("enableVertexAttribArray", {static_cast<double>(index)});
}
void emscripten_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                      const void* pointer) {
    // With a buffer bound, GL takes this pointer as a byte offset into it, so it is recorded as a
    // number: an offset of 8 appears as 8.
    record("vertexAttribPointer", {static_cast<double>(index), static_cast<double>(size), static_cast<double>(type),
                                   static_cast<double>(normalized), static_cast<double>(stride),
                                   static_cast<double>(reinterpret_cast<std::uintptr_t>(pointer))});
}
void emscripten_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    // Joins both matrices into 32 floats, projection at 0 to 15 and modelview at 16 to 31. Being a
    // copy, it keeps the values of this draw when a later upload changes them.
    std::vector<float> matrices(webgl::projection, webgl::projection + 16);
    matrices.insert(matrices.end(), webgl::modelview, webgl::modelview + 16);
    record("drawArrays", {static_cast<double>(mode), static_cast<double>(first), static_cast<double>(count)},
           matrices);
}
void emscripten_glGetFloatv(GLenum name, GLfloat* values) {
    record("getFloatv", {static_cast<double>(name)});
    // Only this query is answered, with a range from 1 to the width given to setWidestLine. For
    // any other name the caller's values stay untouched, so it must not rely on them being filled.
    if (name == 0x846E) {  // GL_ALIASED_LINE_WIDTH_RANGE
        values[0] = 1.0f;
        values[1] = webgl::widestLine;
    }
}
void emscripten_glDisableVertexAttribArray(GLuint index) {
    record("disableVertexAttribArray", {static_cast<double>(index)});
}
void emscripten_glUniform1f(GLint location, GLfloat value) {
    record("uniform1f", {static_cast<double>(location), value});
}
void emscripten_glUniform2f(GLint location, GLfloat x, GLfloat y) {
    record("uniform2f", {static_cast<double>(location), x, y});
}
void emscripten_glGetIntegerv(GLenum name, GLint* values) {
    record("getIntegerv", {static_cast<double>(name)});
    if (name == 0x0D33) values[0] = 4096;  // GL_MAX_TEXTURE_SIZE
}
void emscripten_glGenTextures(GLsizei count, GLuint* textures) {
    record("genTextures", {static_cast<double>(count)});
    // Numbering starts at 8 on each call, so two textures from one call are 8 and 9.
    for (GLsizei i = 0; i < count; ++i) textures[i] = static_cast<GLuint>(8 + i);
}
void emscripten_glBindTexture(GLenum target, GLuint texture) {
    record("bindTexture", {static_cast<double>(target), static_cast<double>(texture)});
}
void emscripten_glTexParameteri(GLenum target, GLenum name, GLint value) {
    record("texParameteri", {static_cast<double>(target), static_cast<double>(name), static_cast<double>(value)});
}
void emscripten_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void*) {
    // The pixel pointer is not read, so a null one, which reserves storage without filling it,
    // works here. Texel values are captured in texSubImage2D.
    record("texImage2D", {static_cast<double>(target), static_cast<double>(level), static_cast<double>(internalFormat),
                          static_cast<double>(width), static_cast<double>(height), static_cast<double>(border),
                          static_cast<double>(format), static_cast<double>(type)});
}
// An upload of RG or RGB singles: its texels' floats kept.
void emscripten_glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                GLenum format, GLenum type, const void* pixels) {
    const float* floats = static_cast<const float*>(pixels);
    const std::size_t perTexel = format == 0x8227 /* GL_RG */ ? 2 : 3;
    // Reads width times height texels packed without row padding: a 4 by 2 upload of GL_RG gives
    // 16 floats, and any other format counts as three per texel, giving 24. The type is recorded
    // but does not alter how the pixels are read.
    record("texSubImage2D", {static_cast<double>(target), static_cast<double>(level), static_cast<double>(x),
                             static_cast<double>(y), static_cast<double>(width), static_cast<double>(height),
                             static_cast<double>(format), static_cast<double>(type)},
           std::vector<float>(floats, floats + perTexel * static_cast<std::size_t>(width) * height));
}
int pageWebGL2() {
    record("pageWebGL2", {});
    return 1;
}
// Reading clears the code, as glGetError does: after one setError the first call returns it and
// the next returns GL_NO_ERROR. The query itself is not recorded, so checking for errors does not
// disturb a comparison of the call list.
GLenum pageWebGLError() {
    const GLenum error = webgl::pendingError;
    webgl::pendingError = GL_NO_ERROR;
    return error;
}
}
