// A recording stand-in for the GL, GLU and GLUT functions the program calls,
// and for the window system's word on the screen's density, linked into
// handler tests in place of the real libraries: every call is
// kept with its arguments, floats exactly, so tests can compare call order
// and values bit for bit.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "app/gl_api.h"

struct RecordedCall {
    const char* name = "";
    std::array<double, 4> args{};  // numbers widened exactly to double
    int argCount = 0;
    std::string text;              // a string argument (the window title)
    std::uintptr_t handler = 0;    // a function-pointer argument (0 for none)
};

bool operator==(const RecordedCall& a, const RecordedCall& b);
std::ostream& operator<<(std::ostream& out, const RecordedCall& call);

// Builders for expected calls.
RecordedCall call(const char* name, std::initializer_list<double> args = {});
RecordedCall callWithText(const char* name, const std::string& text);

template <typename Function>
RecordedCall callWithHandler(const char* name, Function* handler) {
    RecordedCall expected = call(name);
    expected.handler = reinterpret_cast<std::uintptr_t>(handler);
    return expected;
}

// freeglut's Windows header turns glutInit and glutCreateWindow into calls
// that also hand GLUT the C runtime's exit, so that GLUT ends the process
// through the program's own runtime.
#if defined(_WIN32) && !defined(GLUT_DISABLE_ATEXIT_HACK)
#define GLUT_ROUTES_THROUGH_EXIT 1
#endif

// The recorded forms of glutInit(&argc, ...) and glutCreateWindow(title) as
// this platform's GLUT header routes them.
RecordedCall expectedGlutInit(int argc);
RecordedCall expectedGlutCreateWindow(const std::string& title);

namespace standIn {

// Everything recorded since the last reset, in call order.
const std::vector<RecordedCall>& calls();

// Only the calls with this name, in order.
std::vector<RecordedCall> callsNamed(const char* name);

// Forgets all calls and queued errors, and the registered idle handler.
void reset();

// Stops or resumes recording glVertex3f one call at a time: long runs keep
// only the count and whether every coordinate was finite.
void recordVertices(bool record);
std::uint64_t vertexCount();
bool allVerticesFinite();

// The first misuse of GL that a real implementation would flag as an error
// (a call inside glBegin/glEnd other than a vertex, nested or unmatched
// begin/end, a matrix stack pushed too deep or popped empty); empty if none.
const std::string& glMisuse();

// Makes the next glGetError calls report these codes, one per call.
void queueErrors(std::initializer_list<GLenum> errors);

// The idle handler GLUT would call now (nullptr when none is installed).
void (*idleHandler())();

// What the window system reports as the screen's scale from now on (1 after
// a reset).
void setScreenScale(float scale);

}  // namespace standIn
