// The page's OpenGL: the GL 1.1 and GLU calls the program makes, served on
// WebGL 1 through Emscripten's plain bindings (their emscripten_gl* names,
// since the program's names are this file's). Immediate mode only writes into
// a vertex store in the module's own memory; glEnd hands the pair to WebGL in
// one upload and one draw, so nothing crosses into JavaScript per vertex. The
// store keeps x and y alone while every z of the pair is 0, as the program's
// every one is (WebGL fills in a missing z as 0): a third less to write and
// to upload. It grows as a pair needs and is kept from frame to frame. The matrix
// stacks are kept here in single precision, as a desktop GL keeps them, and
// reach one shader as two uniforms, sent only when they changed; the colour is
// the default, opaque white. Lines wider than WebGL draws (most offer one
// pixel alone) are drawn, in WebGL 2, as the quadrilaterals a desktop GL
// fills for aliased wide lines: the pair's vertices uploaded once, into a
// texture, and two triangles a segment placed by a shader of their own.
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
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "page_gl_webgl.h"
#include "render/gl_error_text.h"

namespace {

constexpr GLenum kArrayBuffer = 0x8892;     // GL_ARRAY_BUFFER
constexpr GLenum kStreamDraw = 0x88E0;      // GL_STREAM_DRAW
constexpr GLenum kVertexShader = 0x8B31;    // GL_VERTEX_SHADER
constexpr GLenum kFragmentShader = 0x8B30;  // GL_FRAGMENT_SHADER
constexpr GLenum kLineWidthRange = 0x846E;  // GL_ALIASED_LINE_WIDTH_RANGE
constexpr GLenum kMaxTextureSize = 0x0D33;  // GL_MAX_TEXTURE_SIZE
constexpr GLenum kTexture2D = 0x0DE1;       // GL_TEXTURE_2D
constexpr GLenum kMinFilter = 0x2801;       // GL_TEXTURE_MIN_FILTER
constexpr GLenum kMagFilter = 0x2800;       // GL_TEXTURE_MAG_FILTER
constexpr GLint kNearest = 0x2600;          // GL_NEAREST
constexpr GLint kRgb32f = 0x8815;           // GL_RGB32F
constexpr GLenum kRgb = 0x1907;             // GL_RGB
constexpr GLint kRg32f = 0x8230;            // GL_RG32F
constexpr GLenum kRg = 0x8227;              // GL_RG
constexpr GLuint kPosition = 0;             // the position's attribute
constexpr int kTextureRow = 2048;           // vertices a row of the wide lines' texture (WebGL 2's
                                            // least size, and the shader's 2048)
// GL's fixed pipeline for the program's lines: eye coordinates, then clip.
const char* const kVertexSource =
    "attribute vec3 position;\n"
    "uniform mat4 projection;\n"
    "uniform mat4 modelview;\n"
    "void main() { gl_Position = projection * (modelview * vec4(position, 1.0)); }\n";
// A segment of a wide line, as GL 1.1 rasterizes an aliased one: clipped to
// the near plane, then widened by `width` pixels across its minor axis, in y
// where its slope in the window is at most 1, in x where it is steeper. Six
// vertices a segment, two triangles, whose ends are two texels of the pair's
// vertices; no attributes. A segment wholly behind the near plane is put
// outside the clip volume at once: its ends may be equally far behind, where
// the clipping would divide by zero.
const char* const kWideVertexSource =
    "#version 300 es\n"
    "uniform highp sampler2D ends;\n"
    "uniform mat4 projection;\n"
    "uniform mat4 modelview;\n"
    "uniform vec2 halfViewport;\n"
    "uniform float width;\n"
    "vec4 clipped(int vertex) {\n"
    "  vec3 position = texelFetch(ends, ivec2(vertex % 2048, vertex / 2048), 0).xyz;\n"
    "  return projection * (modelview * vec4(position, 1.0));\n"
    "}\n"
    "void main() {\n"
    "  int segment = gl_VertexID / 6, corner = gl_VertexID % 6;\n"
    "  vec4 a = clipped(2 * segment), b = clipped(2 * segment + 1);\n"
    "  float da = a.z + a.w, db = b.z + b.w;\n"
    "  if (da < 0.0 && db < 0.0) { gl_Position = vec4(0.0, 0.0, 2.0, 1.0); return; }\n"
    "  if (da < 0.0) a = mix(a, b, da / (da - db));\n"
    "  if (db < 0.0) b = mix(b, a, db / (db - da));\n"
    "  vec2 along = (b.xy / b.w - a.xy / a.w) * halfViewport;\n"
    "  vec2 across = abs(along.x) >= abs(along.y) ? vec2(0.0, 1.0) : vec2(1.0, 0.0);\n"
    "  bool atEnd = corner == 2 || corner == 3 || corner == 5;\n"
    "  float side = corner == 1 || corner == 4 || corner == 5 ? 1.0 : -1.0;\n"
    "  vec4 p = atEnd ? b : a;\n"
    "  p.xy += across * (side * 0.5 * width) / halfViewport * p.w;\n"
    "  gl_Position = p;\n"
    "}\n";
const char* const kWideFragmentSource =
    "#version 300 es\n"
    "precision mediump float;\n"
    "out vec4 colour;\n"
    "void main() { colour = vec4(1.0); }\n";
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
    float* store = nullptr;    // x, y per vertex, and z unless every z of the pair is +0
    std::size_t capacity = 0;  // floats the store holds
    int components = 2;        // the pair's floats a vertex: 2 or 3
    float* next = nullptr;     // where the pair's next vertex goes
    float* twoEnd = nullptr;   // the end of the room for vertices of two floats: the
                               // store's end while the pair's are, else none
    int positionComponents = 0;  // what WebGL was last told a position is
    int textureComponents = 0;   // what the wide lines' texture was made for
    GLsizei viewport[2] = {0, 0};
    float wideWidth = 0;       // pixels, for lines wider than WebGL's; 0: WebGL's own
    int webgl2 = -1;           // whether the context is WebGL 2's; -1 until asked
    int widestTexture = 0;     // texels WebGL 2 takes each way; 0 until asked
    bool ready = false;
    Program lines;
    Program wideLines;
    const Program* current = nullptr;
    GLuint vertexBuffer = 0;
    GLuint endsTexture = 0;
    int textureRows = 0;       // rows of vertices the texture holds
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

// A linked program from the two sources, its attribute where `position`
// says, if any.
Program linkedProgram(const char* vertexSource, const char* fragmentSource, const char* position) {
    Program program;
    program.id = emscripten_glCreateProgram();
    emscripten_glAttachShader(program.id, compiledShader(kVertexShader, vertexSource));
    emscripten_glAttachShader(program.id, compiledShader(kFragmentShader, fragmentSource));
    if (position) emscripten_glBindAttribLocation(program.id, kPosition, position);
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

// Tells WebGL how many floats the store's positions have, where that changed.
void describePositions() {
    if (gl.positionComponents == gl.components) return;
    emscripten_glVertexAttribPointer(kPosition, gl.components, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.positionComponents = gl.components;
}

// The plain lines' program, or the wide lines' with the texture of the
// pair's vertices (bound for good, as nothing else binds one); each made when
// first needed, so a page that draws only one kind compiles only its
// shaders.
Program& linesProgram(bool wide) {
    Program& program = wide ? gl.wideLines : gl.lines;
    if (program.id != 0) return program;
    if (!wide) {
        program = linkedProgram(kVertexSource, kFragmentSource, "position");
    } else {
        program = linkedProgram(kWideVertexSource, kWideFragmentSource, nullptr);
        program.halfViewportUniform = emscripten_glGetUniformLocation(program.id, "halfViewport");
        program.widthUniform = emscripten_glGetUniformLocation(program.id, "width");
        emscripten_glGenTextures(1, &gl.endsTexture);
        emscripten_glBindTexture(kTexture2D, gl.endsTexture);
        emscripten_glTexParameteri(kTexture2D, kMinFilter, kNearest);
        emscripten_glTexParameteri(kTexture2D, kMagFilter, kNearest);
    }
    program.modelviewUniform = emscripten_glGetUniformLocation(program.id, "modelview");
    program.projectionUniform = emscripten_glGetUniformLocation(program.id, "projection");
    return program;
}

// Puts `program` in use: the plain lines read the vertex buffer, the wide
// ones no attribute at all.
void use(Program& program) {
    if (gl.current == &program) return;
    const bool wide = &program == &gl.wideLines;
    const bool wasWide = gl.current == &gl.wideLines;
    emscripten_glUseProgram(program.id);
    gl.current = &program;
    if (wide) {
        emscripten_glDisableVertexAttribArray(kPosition);
    } else if (wasWide) {
        emscripten_glEnableVertexAttribArray(kPosition);
    }
}

// Whether the layer can draw wide lines: in WebGL 2, asked once.
bool webgl2() {
    if (gl.webgl2 < 0) gl.webgl2 = pageWebGL2();
    return gl.webgl2 != 0;
}

// Whether a pair of `vertices` fits the texture WebGL 2 can make.
bool fitsTexture(std::size_t vertices) {
    if (gl.widestTexture == 0) emscripten_glGetIntegerv(kMaxTextureSize, &gl.widestTexture);
    return vertices <= static_cast<std::size_t>(kTextureRow) * static_cast<std::size_t>(gl.widestTexture);
}

// Hands the pair's vertices to the wide lines' texture, a row of vertices a
// texel row, the last row as far as it goes: the same bytes as the plain
// lines' upload, in texels of two floats or three (a missing z reads 0). The
// texture grows with the store, whose room is whole rows, and is made anew
// for the other number of floats.
void uploadEnds(std::size_t vertices) {
    const bool pairs = gl.components == 2;
    const GLenum format = pairs ? kRg : kRgb;
    const int rows = static_cast<int>((vertices + kTextureRow - 1) / kTextureRow);
    if (rows > gl.textureRows || gl.textureComponents != gl.components) {
        const int storeRows = static_cast<int>(gl.capacity / gl.components / kTextureRow);
        gl.textureRows = storeRows < gl.widestTexture ? storeRows : gl.widestTexture;
        gl.textureComponents = gl.components;
        emscripten_glTexImage2D(kTexture2D, 0, pairs ? kRg32f : kRgb32f, kTextureRow, gl.textureRows, 0, format,
                                GL_FLOAT, nullptr);
    }
    const int fullRows = static_cast<int>(vertices / kTextureRow);
    const int rest = static_cast<int>(vertices % kTextureRow);
    if (fullRows > 0) {
        emscripten_glTexSubImage2D(kTexture2D, 0, 0, 0, kTextureRow, fullRows, format, GL_FLOAT, gl.store);
    }
    if (rest > 0) {
        emscripten_glTexSubImage2D(kTexture2D, 0, 0, fullRows, rest, 1, format, GL_FLOAT,
                                   gl.store + static_cast<std::size_t>(fullRows) * kTextureRow * gl.components);
    }
}

// Room for `floats` more in the store, doubled as often as it takes (a
// frame's worth at the start); out of memory, the error is GL's and the store
// stays as it was.
bool roomFor(std::size_t floats) {
    const std::size_t used = static_cast<std::size_t>(gl.next - gl.store);
    while (gl.capacity - used < floats) {
        const std::size_t capacity = gl.capacity == 0 ? 3 * 32768 : 2 * gl.capacity;
        void* grown = std::realloc(gl.store, capacity * sizeof(float));
        if (grown == nullptr) {
            recordError(GL_OUT_OF_MEMORY);
            return false;
        }
        gl.store = static_cast<float*>(grown);
        gl.capacity = capacity;
        gl.next = gl.store + used;
    }
    return true;
}

// Whether `z` is +0 in every bit, a z the store may leave out.
bool positiveZero(GLfloat z) {
    std::uint32_t bits;
    std::memcpy(&bits, &z, sizeof z);
    return bits == 0;
}

// The pair's vertices so far from x, y to x, y, z with z 0, moved in place
// from the last, so that the store can take a z other than 0.
bool widenStore() {
    const std::size_t vertices = static_cast<std::size_t>(gl.next - gl.store) / 2;
    if (!roomFor(vertices + 3)) return false;
    for (std::size_t i = vertices; i-- > 0;) {
        gl.store[3 * i + 2] = 0.0f;
        gl.store[3 * i + 1] = gl.store[2 * i + 1];
        gl.store[3 * i] = gl.store[2 * i];
    }
    gl.next = gl.store + 3 * vertices;
    gl.components = 3;
    return true;
}

// A vertex the quick way in glVertex3f cannot take: the pair's first whose z
// is not +0 (the store widened for it), every one after it, and one the
// store must grow for.
void addVertex(GLfloat x, GLfloat y, GLfloat z) {
    if (!gl.inPair) return;
    if (gl.components == 2 && !positiveZero(z) && !widenStore()) return;
    if (!roomFor(static_cast<std::size_t>(gl.components))) return;
    gl.next[0] = x;
    gl.next[1] = y;
    if (gl.components == 3) gl.next[2] = z;
    gl.next += gl.components;
    gl.twoEnd = gl.components == 2 ? gl.store + gl.capacity : gl.store;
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
// draws itself, in WebGL 2.
void glLineWidth(GLfloat width) {
    if (!outsidePair()) return;
    GLfloat range[2] = {1, 1};
    emscripten_glGetFloatv(kLineWidthRange, range);
    if (width > range[1] && webgl2()) {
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
    gl.components = 2;
    gl.next = gl.store;
    gl.twoEnd = gl.store + gl.capacity;
}

// Outside a pair GL leaves a vertex undefined; here it is dropped, as is
// every vertex of a pair the store found no room for. Outside a pair there is
// no room, so the common case, a z of +0 with room for it, takes two tests.
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (gl.twoEnd - gl.next < 2 || !positiveZero(z)) {
        addVertex(x, y, z);
        return;
    }
    gl.next[0] = x;
    gl.next[1] = y;
    gl.next += 2;
}

void glEnd() {
    if (!gl.inPair) {
        recordError(GL_INVALID_OPERATION);
        return;
    }
    gl.inPair = false;
    gl.twoEnd = gl.next;
    const std::size_t used = static_cast<std::size_t>(gl.next - gl.store);
    const GLsizei count = static_cast<GLsizei>(used / static_cast<std::size_t>(gl.components));
    if (count < 2) return;
    if (!gl.ready) makeReady();
    const bool wide = gl.wideWidth > 0 && fitsTexture(static_cast<std::size_t>(count));
    Program& program = linesProgram(wide);
    use(program);
    sendMatrices(program);
    if (wide) {
        sendWidth(program);
        uploadEnds(static_cast<std::size_t>(count));
        emscripten_glDrawArrays(GL_TRIANGLES, 0, 6 * (count / 2));
    } else {
        describePositions();
        emscripten_glBufferData(kArrayBuffer, static_cast<long>(used * sizeof(float)), gl.store, kStreamDraw);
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
