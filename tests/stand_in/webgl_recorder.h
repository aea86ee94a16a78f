// A recording stand-in for what the page's GL calls of WebGL, linked only
// into the layer's tests: each call by name with its arguments, the vertices
// of each upload and the values of each matrix.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

namespace webgl {

struct Call {
    std::string name;
    std::vector<double> args;
    // An upload's floats, a matrix's 16 values, or at a draw what the
    // projection and the modelview uniforms hold, 16 each.
    std::vector<float> floats;
};

// Every call since the last reset, in order.
const std::vector<Call>& calls();
std::vector<Call> callsNamed(const std::string& name);
void reset();

// The error the next read of WebGL's error gives, once.
void setError(GLenum error);

// The widest line the stand-in says WebGL draws from now on (1 after a
// reset, as most WebGL implementations offer).
void setWidestLine(float width);

// The uniform locations the stand-in gives the layer's two matrices.
constexpr GLint kProjection = 1;
constexpr GLint kModelview = 2;
// And the wide lines' window half size and width.
constexpr GLint kHalfViewport = 3;
constexpr GLint kWidth = 4;

}  // namespace webgl
