// The C library's double-precision pow, cos and sin, which define the
// galaxy's numbers. On Windows they are the C runtime DLL's own: MinGW links
// static replacements by default, built on x87 instructions that lose bits
// for large angles, and the picture would then differ from other platforms.
#pragma once

#include <cmath>

#if defined(_WIN32)
// The import slots of msvcrt.dll, filled by the Windows loader.
extern "C" {
extern double (*__imp_pow)(double, double);
extern double (*__imp_cos)(double);
extern double (*__imp_sin)(double);
}

inline double libraryPow(double base, double exponent) { return __imp_pow(base, exponent); }
inline double libraryCos(double radians) { return __imp_cos(radians); }
inline double librarySin(double radians) { return __imp_sin(radians); }
#else
inline double libraryPow(double base, double exponent) { return std::pow(base, exponent); }
inline double libraryCos(double radians) { return std::cos(radians); }
inline double librarySin(double radians) { return std::sin(radians); }
#endif

// Both at once. The page's C library (musl) has sincos, which takes the very
// steps its sin and its cos take, sharing the reduction of the angle: the same
// bits for half the work. Elsewhere the two calls stand.
inline void librarySinCos(double radians, double& sine, double& cosine) {
#if defined(__EMSCRIPTEN__)
    sincos(radians, &sine, &cosine);
#else
    sine = librarySin(radians);
    cosine = libraryCos(radians);
#endif
}
