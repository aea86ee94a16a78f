// The page's OpenGL: the GL 1.1 and GLU calls the program makes, served on
// WebGL 1 through Emscripten's plain bindings (their emscripten_gl* names,
// since the program's names are this file's). Immediate mode only writes into
// a vertex store in the module's own memory; glEnd hands the pair to WebGL in
// one upload and one draw, so nothing crosses into JavaScript per vertex. The
// store grows as a pair needs and is kept from frame to frame. The matrix
// stacks are kept here in single precision, as a desktop GL keeps them, and
// reach one shader as two uniforms, sent only when they changed; the colour is
// the default, opaque white. Lines wider than WebGL draws (most offer one
// pixel alone) are drawn as the quadrilaterals a desktop GL fills for
// aliased wide lines, one instance per segment from the same upload, their
// corners placed by a shader of their own.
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
#include <initializer_list>

#include "page_gl_webgl.h"
#include "render/gl_error_text.h"

namespace {

constexpr GLenum kArrayBuffer = 0x8892;     // GL_ARRAY_BUFFER
constexpr GLenum kStreamDraw = 0x88E0;      // GL_STREAM_DRAW
constexpr GLenum kStaticDraw = 0x88E4;      // GL_STATIC_DRAW
constexpr GLenum kVertexShader = 0x8B31;    // GL_VERTEX_SHADER
constexpr GLenum kFragmentShader = 0x8B30;  // GL_FRAGMENT_SHADER
constexpr GLenum kTriangleStrip = 0x0005;   // GL_TRIANGLE_STRIP
constexpr GLenum kLineWidthRange = 0x846E;  // GL_ALIASED_LINE_WIDTH_RANGE
constexpr GLuint kPosition = 0;             // the position's attribute; a segment's start
constexpr GLuint kSegmentEnd = 1;           // a wide segment's end
constexpr GLuint kCorner = 2;               // which corner of a wide segment's quadrilateral

// GL's fixed pipeline for the program's lines: eye coordinates, then clip.
const char* const kVertexSource =
    "attribute vec3 position;\n"
    "uniform mat4 projection;\n"
    "uniform mat4 modelview;\n"
    "void main() { gl_Position = projection * (modelview * vec4(position, 1.0)); }\n";
// A segment of a wide line, as GL 1.1 rasterizes an aliased one: clipped to
// the near plane, then widened by `width` pixels across its minor axis, in y
// where its slope in the window is at most 1, in x where it is steeper. Each
// instance is one segment, its ends two vertices of the upload; its four
// corners are (0 or 1 along it, -1 or 1 across it).
const char* const kWideVertexSource =
    "attribute vec3 position;\n"
    "attribute vec3 segmentEnd;\n"
    "attribute vec2 corner;\n"
    "uniform mat4 projection;\n"
    "uniform mat4 modelview;\n"
    "uniform vec2 halfViewport;\n"
    "uniform float width;\n"
    "void main() {\n"
    "  vec4 a = projection * (modelview * vec4(position, 1.0));\n"
    "  vec4 b = projection * (modelview * vec4(segmentEnd, 1.0));\n"
    "  float da = a.z + a.w, db = b.z + b.w;\n"
    "  if (da < 0.0 && db < 0.0) { gl_Position = vec4(0.0, 0.0, 2.0, 1.0); return; }\n"
    "  if (da < 0.0) a = mix(a, b, da / (da - db));\n"
    "  if (db < 0.0) b = mix(b, a, db / (db - da));\n"
    "  vec2 along = (b.xy / b.w - a.xy / a.w) * halfViewport;\n"
    "  vec2 across = abs(along.x) >= abs(along.y) ? vec2(0.0, 1.0) : vec2(1.0, 0.0);\n"
    "  vec4 p = mix(a, b, corner.x);\n"
    "  p.xy += across * (corner.y * 0.5 * width) / halfViewport * p.w;\n"
    "  gl_Position = p;\n"
    "}\n";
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
};

// One of the layer's shader programs, its uniforms and what it last got.
struct Program {
    GLuint id = 0;
    GLint projectionUniform = -1;
    GLint modelviewUniform = -1;
    Matrix sentProjection = {};
    Matrix sentModelview = {};
    bool everSent = false;
    // The wide lines' alone.
    GLint halfViewportUniform = -1;
    GLint widthUniform = -1;
    float sentHalfViewport[2] = {0, 0};
    float sentWidth = 0;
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
    GLsizei viewport[2] = {0, 0};
    float wideWidth = 0;       // pixels, for lines wider than WebGL's; 0: WebGL's own
    int instancing = -1;       // whether WebGL draws instances; -1 until asked
    bool ready = false;
    Program lines;
    Program wideLines;
    const Program* current = nullptr;
    GLuint vertexBuffer = 0;
    GLuint cornerBuffer = 0;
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

// A linked program from the two sources, its attributes where `names` say.
Program linkedProgram(const char* vertexSource, std::initializer_list<const char*> names) {
    Program program;
    program.id = emscripten_glCreateProgram();
    emscripten_glAttachShader(program.id, compiledShader(kVertexShader, vertexSource));
    emscripten_glAttachShader(program.id, compiledShader(kFragmentShader, kFragmentSource));
    GLuint location = 0;
    for (const char* name : names) emscripten_glBindAttribLocation(program.id, location++, name);
    emscripten_glLinkProgram(program.id);
    return program;
}

// The vertex buffer, made once the context exists (the first draw) and
// bound from then on.
void makeReady() {
    gl.ready = true;
    emscripten_glGenBuffers(1, &gl.vertexBuffer);
    emscripten_glBindBuffer(kArrayBuffer, gl.vertexBuffer);
    emscripten_glEnableVertexAttribArray(kPosition);
}

// The plain lines' program, or the wide lines' with the buffer of a
// quadrilateral's four corners as a triangle strip; each linked when first
// needed, so a page that draws only one kind compiles only its shaders.
Program& linesProgram(bool wide) {
    Program& program = wide ? gl.wideLines : gl.lines;
    if (program.id != 0) return program;
    if (!wide) {
        program = linkedProgram(kVertexSource, {"position"});
    } else {
        program = linkedProgram(kWideVertexSource, {"position", "segmentEnd", "corner"});
        program.halfViewportUniform = emscripten_glGetUniformLocation(program.id, "halfViewport");
        program.widthUniform = emscripten_glGetUniformLocation(program.id, "width");
        static const float corners[8] = {0, -1, 0, 1, 1, -1, 1, 1};
        emscripten_glGenBuffers(1, &gl.cornerBuffer);
        emscripten_glBindBuffer(kArrayBuffer, gl.cornerBuffer);
        emscripten_glBufferData(kArrayBuffer, sizeof corners, corners, kStaticDraw);
        emscripten_glBindBuffer(kArrayBuffer, gl.vertexBuffer);
    }
    program.modelviewUniform = emscripten_glGetUniformLocation(program.id, "modelview");
    program.projectionUniform = emscripten_glGetUniformLocation(program.id, "projection");
    return program;
}

// Puts `program` in use with its attributes: the plain lines read each
// vertex, the wide ones each segment's two ends once per instance and the
// corners once per vertex. The vertex buffer stays bound.
void use(Program& program) {
    if (gl.current == &program) return;
    const bool wide = &program == &gl.wideLines;
    const bool wasWide = gl.current == &gl.wideLines;
    emscripten_glUseProgram(program.id);
    gl.current = &program;
    if (wide) {
        emscripten_glBindBuffer(kArrayBuffer, gl.cornerBuffer);
        emscripten_glEnableVertexAttribArray(kCorner);
        emscripten_glVertexAttribPointer(kCorner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        emscripten_glBindBuffer(kArrayBuffer, gl.vertexBuffer);
        emscripten_glEnableVertexAttribArray(kSegmentEnd);
        emscripten_glVertexAttribPointer(kSegmentEnd, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                                         reinterpret_cast<const void*>(3 * sizeof(float)));
    } else if (wasWide) {
        emscripten_glDisableVertexAttribArray(kCorner);
        emscripten_glDisableVertexAttribArray(kSegmentEnd);
    }
    emscripten_glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, wide ? 6 * sizeof(float) : 0, nullptr);
    if (wide || wasWide) {
        emscripten_glVertexAttribDivisor(kPosition, wide ? 1 : 0);
        emscripten_glVertexAttribDivisor(kSegmentEnd, wide ? 1 : 0);
    }
}

// Whether WebGL draws instances, asked once.
bool instancing() {
    if (gl.instancing < 0) gl.instancing = pageInstancing();
    return gl.instancing != 0;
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

// Hands `uniform` the matrix if it differs from what it has.
void sendIfChanged(const Matrix& matrix, Matrix& sent, bool everSent, GLint uniform) {
    if (everSent && std::memcmp(&matrix, &sent, sizeof matrix) == 0) return;
    emscripten_glUniformMatrix4fv(uniform, 1, GL_FALSE, matrix.m);
    sent = matrix;
}

// Hands the program in use both stacks' top matrices where they changed.
void sendMatrices(Program& program) {
    sendIfChanged(gl.projection.entries[gl.projection.top], program.sentProjection, program.everSent,
                  program.projectionUniform);
    sendIfChanged(gl.modelview.entries[gl.modelview.top], program.sentModelview, program.everSent,
                  program.modelviewUniform);
    program.everSent = true;
}

// Hands the wide lines' program the window's half size and the width, where
// they changed.
void sendWidth(Program& wide) {
    const float half[2] = {gl.viewport[0] / 2.0f, gl.viewport[1] / 2.0f};
    if (half[0] != wide.sentHalfViewport[0] || half[1] != wide.sentHalfViewport[1]) {
        emscripten_glUniform2f(wide.halfViewportUniform, half[0], half[1]);
        wide.sentHalfViewport[0] = half[0];
        wide.sentHalfViewport[1] = half[1];
    }
    if (gl.wideWidth != wide.sentWidth) {
        emscripten_glUniform1f(wide.widthUniform, gl.wideWidth);
        wide.sentWidth = gl.wideWidth;
    }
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
    if (!outsidePair()) return;
    emscripten_glViewport(x, y, width, height);
    gl.viewport[0] = width;
    gl.viewport[1] = height;
}

// A width WebGL draws goes to WebGL, which checks it; a wider one the layer
// draws itself, where WebGL draws instances.
void glLineWidth(GLfloat width) {
    if (!outsidePair()) return;
    GLfloat range[2] = {1, 1};
    emscripten_glGetFloatv(kLineWidthRange, range);
    if (width > range[1] && instancing()) {
        gl.wideWidth = width;
        return;
    }
    emscripten_glLineWidth(width);
    if (width > 0) gl.wideWidth = 0;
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
    const bool wide = gl.wideWidth > 0;
    Program& program = linesProgram(wide);
    use(program);
    sendMatrices(program);
    if (wide) sendWidth(program);
    emscripten_glBufferData(kArrayBuffer, static_cast<long>(gl.used * sizeof(float)), gl.store, kStreamDraw);
    if (wide) {
        emscripten_glDrawArraysInstanced(kTriangleStrip, 0, 4, count / 2);
    } else {
        emscripten_glDrawArrays(GL_LINES, 0, count);
    }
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
