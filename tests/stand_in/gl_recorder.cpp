/*
 * Defines the GL, GLU, GLUT and window-system functions with bodies that draw nothing and append a
 * RecordedCall to one shared list, which tests read back through standIn. Calls with plain numbers
 * go through record, which also checks that they do not fall between glBegin and glEnd; the begin
 * flag, matrix mode and stack depths serve such checks. Answers flow the other way: a test queues
 * errors or sets the scale, and glGetError and screenScale then return them. The state lasts for
 * the whole process, so a test that needs a fresh start calls reset first.
 */
#include "gl_recorder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "app/screen_density.h"
#include "app/window_identity.h"

// Windows' GL headers name the GL calling convention APIENTRY, Mesa's GLAPIENTRY.
#if !defined(GLAPIENTRY)
#define GLAPIENTRY APIENTRY
#endif

namespace {

std::vector<RecordedCall> recorded;
std::deque<GLenum> pendingErrors;
void (*installedIdle)() = nullptr;
float reportedScale = 1.0f;
bool keepVertices = true;
std::uint64_t vertices = 0;
bool verticesFinite = true;

// Just enough GL state to notice misuse.
constexpr int kModelviewStackDepth = 32;   // the least any GL must offer
// Both depths start at 1, since a GL stack holds one matrix from the outset: one push in
// projection mode reaches 2 and fits, a second reaches 3 and is noted.
constexpr int kProjectionStackDepth = 2;
bool insideBegin = false;
GLenum matrixMode = GL_MODELVIEW;
int modelviewDepth = 1;
int projectionDepth = 1;
std::string misuse;

// Keeps the first message only, because later misuse is often just a consequence of the first.
void noteMisuse(const std::string& what) {
    if (misuse.empty()) {
        misuse = what;
    }
}

// Every GL call but glVertex3f is an error between glBegin and glEnd.
void outsideBeginEnd(const char* name) {
    if (insideBegin) {
        noteMisuse(std::string(name) + " between glBegin and glEnd");
    }
}

// The depth of the stack that glPushMatrix and glPopMatrix work on now.
int& currentStackDepth() { return matrixMode == GL_PROJECTION ? projectionDepth : modelviewDepth; }

// Takes at most four numbers, the room in RecordedCall's args. glEnd and glVertex3f are exempt
// from the check here, as they belong inside a begin/end pair and test the opposite condition
// themselves.
void record(const char* name, std::initializer_list<double> args = {}) {
    if (std::strcmp(name, "glEnd") != 0 && std::strcmp(name, "glVertex3f") != 0) {
        outsideBeginEnd(name);
    }
    recorded.push_back(call(name, args));
}

template <typename Function>
void recordHandler(const char* name, Function* handler) {
    recorded.push_back(callWithHandler(name, handler));
}

}  // namespace

// Names are compared as text, since equal literals in different source files need not share an
// address. The whole args array can be compared because unused slots stay at zero.
bool operator==(const RecordedCall& a, const RecordedCall& b) {
    return std::strcmp(a.name, b.name) == 0 && a.argCount == b.argCount && a.args == b.args &&
           a.text == b.text && a.handler == b.handler;
}

// Prints a call much as it would be written, such as glViewport(0, 0, 640, 480), for readable test
// failures. At a stream's default six digits, two unequal floats can print alike.
std::ostream& operator<<(std::ostream& out, const RecordedCall& call) {
    out << call.name << '(';
    for (int i = 0; i < call.argCount; ++i) {
        out << (i ? ", " : "") << call.args[i];
    }
    if (!call.text.empty()) {
        out << '"' << call.text << '"';
    }
    if (call.handler) {
        // The stream goes back to decimal, or integers printed after this call would come out in
        // hexadecimal.
        out << "handler@" << std::hex << call.handler << std::dec;
    }
    return out << ')';
}

RecordedCall call(const char* name, std::initializer_list<double> args) {
    RecordedCall made;
    made.name = name;
    for (double arg : args) {
        made.args[made.argCount++] = arg;
    }
    return made;
}

RecordedCall callWithText(const char* name, const std::string& text) {
    RecordedCall made = call(name);
    made.text = text;
    return made;
}

#if defined(GLUT_ROUTES_THROUGH_EXIT)
namespace {
// A call that also hands GLUT the function that ends the process.
RecordedCall withExit(RecordedCall made, void (*exitFunction)(int)) {
    made.handler = reinterpret_cast<std::uintptr_t>(exitFunction);
    return made;
}
}  // namespace
#endif

RecordedCall expectedGlutInit(int argc) {
#if defined(GLUT_ROUTES_THROUGH_EXIT)
    return withExit(call("__glutInitWithExit", {double(argc)}), &std::exit);
#else
    return call("glutInit", {double(argc)});
#endif
}

RecordedCall expectedGlutCreateWindow(const std::string& title) {
#if defined(GLUT_ROUTES_THROUGH_EXIT)
    return withExit(callWithText("__glutCreateWindowWithExit", title), &std::exit);
#else
    return callWithText("glutCreateWindow", title);
#endif
}

namespace standIn {

// Hands out the live list, so calls made later show up in it, and iterators or element references
// held across a further call may dangle. callsNamed returns a copy instead.
const std::vector<RecordedCall>& calls() { return recorded; }

std::vector<RecordedCall> callsNamed(const char* name) {
    std::vector<RecordedCall> matching;
    for (const RecordedCall& each : recorded) {
        if (std::strcmp(each.name, name) == 0) {
            matching.push_back(each);
        }
    }
    return matching;
}

// Every variable of the recorder's state has to be restored here, or one test's leftovers, such as
// an open glBegin or a pushed matrix, would be reported as misuse in the next.
void reset() {
    recorded.clear();
    pendingErrors.clear();
    installedIdle = nullptr;
    reportedScale = 1.0f;
    keepVertices = true;
    vertices = 0;
    verticesFinite = true;
    insideBegin = false;
    matrixMode = GL_MODELVIEW;
    modelviewDepth = 1;
    projectionDepth = 1;
    misuse.clear();
}

const std::string& glMisuse() { return misuse; }

void recordVertices(bool record) { keepVertices = record; }
std::uint64_t vertexCount() { return vertices; }
bool allVerticesFinite() { return verticesFinite; }

void queueErrors(std::initializer_list<GLenum> errors) {
    // Adds behind the codes still waiting, so several calls build up one queue.
    pendingErrors.insert(pendingErrors.end(), errors);
}

void (*idleHandler())() { return installedIdle; }

void setScreenScale(float scale) { reportedScale = scale; }

}  // namespace standIn

// GL
void GLAPIENTRY glClear(GLbitfield mask) { record("glClear", {double(mask)}); }
void GLAPIENTRY glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    record("glClearColor", {r, g, b, a});
}
void GLAPIENTRY glEnable(GLenum cap) { record("glEnable", {double(cap)}); }
void GLAPIENTRY glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    record("glViewport", {double(x), double(y), double(w), double(h)});
}
void GLAPIENTRY glMatrixMode(GLenum mode) {
    record("glMatrixMode", {double(mode)});
    matrixMode = mode;
}
void GLAPIENTRY glLoadIdentity() { record("glLoadIdentity"); }
void GLAPIENTRY glPushMatrix() {
    record("glPushMatrix");
    // Picks the limit by the same test as currentStackDepth, so that counter and limit belong to
    // one stack.
    const int limit = matrixMode == GL_PROJECTION ? kProjectionStackDepth : kModelviewStackDepth;
    if (++currentStackDepth() > limit) {
        noteMisuse("matrix stack overflow");
    }
}
void GLAPIENTRY glPopMatrix() {
    record("glPopMatrix");
    // The last matrix may not be popped: from depth 1 the count falls to 0 and is noted.
    if (--currentStackDepth() < 1) {
        noteMisuse("matrix stack underflow");
    }
}
void GLAPIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z) { record("glTranslatef", {x, y, z}); }
void GLAPIENTRY glScalef(GLfloat x, GLfloat y, GLfloat z) { record("glScalef", {x, y, z}); }
void GLAPIENTRY glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    record("glRotatef", {angle, x, y, z});
}
void GLAPIENTRY glBegin(GLenum mode) {
    // Recorded before the flag is set: the other way round, record would report every glBegin as
    // misuse. A nested glBegin is still caught, because the flag is then already true.
    record("glBegin", {double(mode)});
    insideBegin = true;
}
void GLAPIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (!insideBegin) {
        noteMisuse("glVertex3f outside glBegin and glEnd");
    }
    ++vertices;
    // Once false, this stays false until reset, so a single NaN or infinity anywhere in a long run
    // is still known at the end. The count and this test come before the keepVertices check and so
    // cover vertices that are not kept.
    verticesFinite = verticesFinite && std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
    if (keepVertices) {
        record("glVertex3f", {x, y, z});
    }
}
void GLAPIENTRY glEnd() {
    if (!insideBegin) {
        noteMisuse("glEnd without glBegin");
    }
    insideBegin = false;
    record("glEnd");
}
void GLAPIENTRY glLineWidth(GLfloat width) { record("glLineWidth", {width}); }
void GLAPIENTRY glFlush() { record("glFlush"); }
// Hands out queued codes oldest first: after queueErrors({GL_INVALID_ENUM, GL_OUT_OF_MEMORY}),
// three calls return those two and then GL_NO_ERROR. Misuse noted by the recorder is not turned
// into an error code here.
GLenum GLAPIENTRY glGetError() {
    record("glGetError");
    if (pendingErrors.empty()) {
        return GL_NO_ERROR;
    }
    const GLenum error = pendingErrors.front();
    pendingErrors.pop_front();
    return error;
}

// GLU
void GLAPIENTRY gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    record("gluPerspective", {fovy, aspect, zNear, zFar});
}
// Returns null for any code not listed, GL_NO_ERROR included. The texts are literals, so the
// pointer stays valid and the caller must not free it.
const GLubyte* GLAPIENTRY gluErrorString(GLenum error) {
    record("gluErrorString", {double(error)});
    const char* text = nullptr;
    switch (error) {
    case GL_INVALID_ENUM: text = "invalid enumerant"; break;
    case GL_INVALID_VALUE: text = "invalid value"; break;
    case GL_INVALID_OPERATION: text = "invalid operation"; break;
    case GL_OUT_OF_MEMORY: text = "out of memory"; break;
    default: break;
    }
    return reinterpret_cast<const GLubyte*>(text);
}

// GLUT
#if defined(GLUT_ROUTES_THROUGH_EXIT)
void FGAPIENTRY __glutInitWithExit(int* argc, char**, void (*exitFunction)(int)) {
    // Stores the value of argc at the time of the call and leaves argc and argv unchanged, so no
    // argument is taken out of the program's command line.
    recorded.push_back(withExit(call("__glutInitWithExit", {double(*argc)}), exitFunction));
}
int FGAPIENTRY __glutCreateWindowWithExit(const char* title, void (*exitFunction)(int)) {
    recorded.push_back(withExit(callWithText("__glutCreateWindowWithExit", title), exitFunction));
    return 1;
}
#else
void FGAPIENTRY glutInit(int* argc, char**) { record("glutInit", {double(*argc)}); }
int FGAPIENTRY glutCreateWindow(const char* title) {
    recorded.push_back(callWithText("glutCreateWindow", title));
    // A fixed window number; GLUT numbers its windows from 1.
    return 1;
}
#endif
void FGAPIENTRY glutInitWindowPosition(int x, int y) {
    record("glutInitWindowPosition", {double(x), double(y)});
}
void FGAPIENTRY glutInitWindowSize(int w, int h) {
    record("glutInitWindowSize", {double(w), double(h)});
}
void FGAPIENTRY glutInitDisplayMode(unsigned int mode) {
    record("glutInitDisplayMode", {double(mode)});
}
void FGAPIENTRY glutReshapeFunc(void (*handler)(int, int)) { recordHandler("glutReshapeFunc", handler); }
void FGAPIENTRY glutKeyboardFunc(void (*handler)(unsigned char, int, int)) {
    recordHandler("glutKeyboardFunc", handler);
}
void FGAPIENTRY glutMouseFunc(void (*handler)(int, int, int, int)) {
    recordHandler("glutMouseFunc", handler);
}
void FGAPIENTRY glutMotionFunc(void (*handler)(int, int)) { recordHandler("glutMotionFunc", handler); }
void FGAPIENTRY glutSpecialFunc(void (*handler)(int, int, int)) {
    recordHandler("glutSpecialFunc", handler);
}
void FGAPIENTRY glutIdleFunc(void (*handler)()) {
    // The handler is kept as a callable pointer besides the recorded address, so a test can fetch
    // it through idleHandler and run idle steps itself. A null handler uninstalls it and is
    // recorded as handler 0.
    installedIdle = handler;
    recordHandler("glutIdleFunc", handler);
}
void FGAPIENTRY glutDisplayFunc(void (*handler)()) { recordHandler("glutDisplayFunc", handler); }
void FGAPIENTRY glutWindowStatusFunc(void (*handler)(int)) { recordHandler("glutWindowStatusFunc", handler); }
// Returns at once without calling any handler, so the code after it runs; a test has to invoke the
// handlers itself.
void FGAPIENTRY glutMainLoop() { record("glutMainLoop"); }
void FGAPIENTRY glutPostRedisplay() { record("glutPostRedisplay"); }
void FGAPIENTRY glutSwapBuffers() { record("glutSwapBuffers"); }

// The window system
float screenScale(const char* displayName) {
    // A null display name is recorded as empty text, since std::string cannot be built from null.
    recorded.push_back(callWithText("screenScale", displayName ? displayName : ""));
    return reportedScale;
}
void followScreenDensity() { record("followScreenDensity"); }
void setWindowIdentity() { record("setWindowIdentity"); }

#if defined(_WIN32)
// Windows' headers declare GL as imports from opengl32.dll, so the program
// calls GL through import slots; the stand-in fills them with its own functions.
#define STAND_IN_IMPORT_SLOT(function) \
    extern "C" decltype(&function) __imp_##function; \
    decltype(&function) __imp_##function = function;
STAND_IN_IMPORT_SLOT(glClear)
STAND_IN_IMPORT_SLOT(glClearColor)
STAND_IN_IMPORT_SLOT(glEnable)
STAND_IN_IMPORT_SLOT(glViewport)
STAND_IN_IMPORT_SLOT(glMatrixMode)
STAND_IN_IMPORT_SLOT(glLoadIdentity)
STAND_IN_IMPORT_SLOT(glPushMatrix)
STAND_IN_IMPORT_SLOT(glPopMatrix)
STAND_IN_IMPORT_SLOT(glTranslatef)
STAND_IN_IMPORT_SLOT(glScalef)
STAND_IN_IMPORT_SLOT(glRotatef)
STAND_IN_IMPORT_SLOT(glBegin)
STAND_IN_IMPORT_SLOT(glVertex3f)
STAND_IN_IMPORT_SLOT(glEnd)
STAND_IN_IMPORT_SLOT(glLineWidth)
STAND_IN_IMPORT_SLOT(glFlush)
STAND_IN_IMPORT_SLOT(glGetError)
#endif
