// The page's OpenGL: the GL 1.1 and GLU calls the program makes, served on
// WebGL 1 through Emscripten's plain bindings (their emscripten_gl* names,
// since the program's names are this file's). Immediate mode only writes into
// a vertex store in the module's own memory; glEnd hands the pair to WebGL in
// one upload and one draw, so nothing crosses into JavaScript per vertex. The
// store grows as a pair needs and is kept from frame to frame. The matrix
// stacks are kept here in single precision, as a desktop GL keeps them, and
// reach one shader as two uniforms, sent only when they changed; the colour is
// the default, opaque white.
//
// Served: glClearColor, glClear, glEnable(GL_DEPTH_TEST), glViewport,
// glLineWidth, glFlush, glGetError, glMatrixMode (modelview, projection),
// glLoadIdentity, glPushMatrix, glPopMatrix, glTranslatef, glScalef,
// glRotatef, glBegin(GL_LINES), glVertex3f, glEnd, gluPerspective,
// gluErrorString. Anything else the program does not call and is not linked.
// An enum not served, a call inside a begin/end pair that may not stand
// there, glEnd without glBegin and a stack's overflow or underflow record
// GL's own error and change nothing; the first error is kept until read.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "page_gl_webgl.h"
#include "render/gl_error_text.h"

namespace {

constexpr GLenum kArrayBuffer = 0x8892;     // GL_ARRAY_BUFFER
constexpr GLenum kStreamDraw = 0x88E0;      // GL_STREAM_DRAW
constexpr GLenum kVertexShader = 0x8B31;    // GL_VERTEX_SHADER
constexpr GLenum kFragmentShader = 0x8B30;  // GL_FRAGMENT_SHADER
constexpr GLuint kPosition = 0;             // the position's attribute

// GL's fixed pipeline for the program's lines: eye coordinates, then clip.
const char* const kVertexSource =
    "attribute vec3 position;\n"
    "uniform mat4 projection;\n"
    "uniform mat4 modelview;\n"
    "void main() { gl_Position = projection * (modelview * vec4(position, 1.0)); }\n";
const char* const kFragmentSource =
    "precision mediump float;\n"
    "void main() { gl_FragColor = vec4(1.0); }\n";

// Column-major, as GL and WebGL take it.
struct Matrix {
    float m[16];
};
constexpr Matrix kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// A fixed array of matrices; the top one is current.
template <int Depth>
struct MatrixStack {
    Matrix entries[Depth] = {kIdentity};
    int top = 0;
    Matrix sent = {};    // what the shader last got
    bool everSent = false;
};

// Everything the layer keeps: GL's own state and the WebGL objects.
struct PageGL {
    GLenum error = GL_NO_ERROR;
    bool inPair = false;
    GLenum matrixMode = GL_MODELVIEW;
    MatrixStack<32> modelview;
    MatrixStack<2> projection;
    float* store = nullptr;    // x, y, z per vertex
    std::size_t capacity = 0;  // floats the store holds
    std::size_t used = 0;      // floats of the pair so far
    bool ready = false;
    GLint modelviewUniform = -1;
    GLint projectionUniform = -1;
} gl;

// Keeps the first error until glGetError reads it.
void recordError(GLenum error) {
    if (gl.error == GL_NO_ERROR) gl.error = error;
}

// Whether a call that may not stand inside a begin/end pair may go on; if
// not, the error is recorded.
bool outsidePair() {
    if (gl.inPair) recordError(GL_INVALID_OPERATION);
    return !gl.inPair;
}

Matrix& currentMatrix() {
    return gl.matrixMode == GL_PROJECTION ? gl.projection.entries[gl.projection.top]
                                          : gl.modelview.entries[gl.modelview.top];
}

// The current matrix times `by` (column-major, double), summed in double and
// stored in single precision.
void multiplyCurrent(const double (&by)[16]) {
    Matrix& current = currentMatrix();
    const Matrix before = current;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += static_cast<double>(before.m[k * 4 + row]) * by[column * 4 + k];
            current.m[column * 4 + row] = static_cast<float>(sum);
        }
    }
}

GLuint compiledShader(GLenum type, const char* source) {
    const GLuint shader = emscripten_glCreateShader(type);
    emscripten_glShaderSource(shader, 1, &source, nullptr);
    emscripten_glCompileShader(shader);
    return shader;
}

// The shader and the vertex buffer, made once the context exists (the first
// draw); bound for good, since nothing else binds any.
void makeReady() {
    gl.ready = true;
    const GLuint program = emscripten_glCreateProgram();
    emscripten_glAttachShader(program, compiledShader(kVertexShader, kVertexSource));
    emscripten_glAttachShader(program, compiledShader(kFragmentShader, kFragmentSource));
    emscripten_glBindAttribLocation(program, kPosition, "position");
    emscripten_glLinkProgram(program);
    emscripten_glUseProgram(program);
    gl.modelviewUniform = emscripten_glGetUniformLocation(program, "modelview");
    gl.projectionUniform = emscripten_glGetUniformLocation(program, "projection");
    GLuint buffer = 0;
    emscripten_glGenBuffers(1, &buffer);
    emscripten_glBindBuffer(kArrayBuffer, buffer);
    emscripten_glEnableVertexAttribArray(kPosition);
    emscripten_glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
}

// Twice the room for vertices (a frame's worth at the start); out of memory,
// the error is GL's and the store stays as it was.
bool growStore() {
    const std::size_t capacity = gl.capacity == 0 ? 3 * 32768 : 2 * gl.capacity;
    void* grown = std::realloc(gl.store, capacity * sizeof(float));
    if (grown == nullptr) {
        recordError(GL_OUT_OF_MEMORY);
        return false;
    }
    gl.store = static_cast<float*>(grown);
    gl.capacity = capacity;
    return true;
}

// A copy of the top matrix on top of it, unless the stack is full.
template <int Depth>
void push(MatrixStack<Depth>& stack) {
    if (stack.top + 1 == Depth) {
        recordError(GL_STACK_OVERFLOW);
        return;
    }
    stack.entries[stack.top + 1] = stack.entries[stack.top];
    ++stack.top;
}

// Hands the shader the stack's top matrix if it differs from what it has.
template <int Depth>
void sendIfChanged(MatrixStack<Depth>& stack, GLint uniform) {
    const Matrix& top = stack.entries[stack.top];
    if (stack.everSent && std::memcmp(&top, &stack.sent, sizeof top) == 0) return;
    emscripten_glUniformMatrix4fv(uniform, 1, GL_FALSE, top.m);
    stack.sent = top;
    stack.everSent = true;
}

}  // namespace

extern "C" {

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    if (outsidePair()) emscripten_glClearColor(red, green, blue, alpha);
}

void glClear(GLbitfield mask) {
    if (outsidePair()) emscripten_glClear(mask);
}

void glEnable(GLenum cap) {
    if (!outsidePair()) return;
    if (cap != GL_DEPTH_TEST) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    emscripten_glEnable(cap);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (outsidePair()) emscripten_glViewport(x, y, width, height);
}

// WebGL checks the width and draws it within the range it offers.
void glLineWidth(GLfloat width) {
    if (outsidePair()) emscripten_glLineWidth(width);
}

// The browser hands the frame's calls on when the frame ends; a flush of its
// own would only cost a call into JavaScript.
void glFlush() { outsidePair(); }

GLenum glGetError() {
    if (!outsidePair()) return GL_NO_ERROR;
    const GLenum own = gl.error;
    gl.error = GL_NO_ERROR;
    return own != GL_NO_ERROR ? own : pageWebGLError();
}

void glMatrixMode(GLenum mode) {
    if (!outsidePair()) return;
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    gl.matrixMode = mode;
}

void glLoadIdentity() {
    if (outsidePair()) currentMatrix() = kIdentity;
}

void glPushMatrix() {
    if (!outsidePair()) return;
    if (gl.matrixMode == GL_PROJECTION) {
        push(gl.projection);
    } else {
        push(gl.modelview);
    }
}

void glPopMatrix() {
    if (!outsidePair()) return;
    int& top = gl.matrixMode == GL_PROJECTION ? gl.projection.top : gl.modelview.top;
    if (top == 0) {
        recordError(GL_STACK_UNDERFLOW);
        return;
    }
    --top;
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    if (!outsidePair()) return;
    const double by[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    multiplyCurrent(by);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    if (!outsidePair()) return;
    const double by[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
    multiplyCurrent(by);
}

// A turn of `angle` degrees about the axis (x, y, z), counter-clockwise as
// seen from its tip; an axis of no length turns nothing.
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    if (!outsidePair()) return;
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                                    static_cast<double>(z) * z);
    if (length == 0.0) return;
    const double ux = x / length, uy = y / length, uz = z / length;
    const double radians = angle * (3.14159265358979323846 / 180.0);
    const double c = std::cos(radians), s = std::sin(radians), t = 1.0 - c;
    const double by[16] = {ux * ux * t + c,      uy * ux * t + uz * s, ux * uz * t - uy * s, 0,
                           ux * uy * t - uz * s, uy * uy * t + c,      uy * uz * t + ux * s, 0,
                           ux * uz * t + uy * s, uy * uz * t - ux * s, uz * uz * t + c,      0,
                           0,                    0,                    0,                    1};
    multiplyCurrent(by);
}

void glBegin(GLenum mode) {
    if (!outsidePair()) return;
    if (mode != GL_LINES) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    gl.inPair = true;
    gl.used = 0;
}

// Outside a pair GL leaves a vertex undefined; here it is dropped, as is
// every vertex of a pair the store found no room for.
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (!gl.inPair) return;
    if (gl.used + 3 > gl.capacity && !growStore()) return;
    float* vertex = gl.store + gl.used;
    vertex[0] = x;
    vertex[1] = y;
    vertex[2] = z;
    gl.used += 3;
}

void glEnd() {
    if (!gl.inPair) {
        recordError(GL_INVALID_OPERATION);
        return;
    }
    gl.inPair = false;
    const GLsizei count = static_cast<GLsizei>(gl.used / 3);
    if (count < 2) return;
    if (!gl.ready) makeReady();
    sendIfChanged(gl.projection, gl.projectionUniform);
    sendIfChanged(gl.modelview, gl.modelviewUniform);
    emscripten_glBufferData(kArrayBuffer, static_cast<long>(gl.used * sizeof(float)), gl.store, kStreamDraw);
    emscripten_glDrawArrays(GL_LINES, 0, count);
}

// GLU's perspective: `fovy` degrees high, computed in double and multiplied
// onto the current matrix; a degenerate view changes nothing, as in GLU.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const double half = fovy / 2.0 * (3.14159265358979323846 / 180.0);
    const double depth = zFar - zNear;
    const double sine = std::sin(half);
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0) return;
    if (!outsidePair()) return;
    const double cotangent = std::cos(half) / sine;
    const double by[16] = {cotangent / aspect, 0, 0, 0, 0, cotangent, 0, 0, 0, 0, -(zFar + zNear) / depth, -1,
                           0, 0, -2.0 * zNear * zFar / depth, 0};
    multiplyCurrent(by);
}

const GLubyte* gluErrorString(GLenum error) {
    return reinterpret_cast<const GLubyte*>(glErrorTextOwn(error));
}

}  // extern "C"
