// Points on circles at single-precision angles, each coordinate exactly the
// C library's double cos or sin rounded to single, times the radius, rounded
// to single. On the vector path they come four at a time, and the rare
// results the vector library cannot vouch for are recomputed by the C
// library.
#pragma once

#include <cstddef>

// xs[i] = float(radii[i] * float(cos(angles[i]))), ys[i] likewise with sin,
// for i < count, a multiple of four; all arithmetic in double from the single
// inputs.
void placeOnCircles(const float* angles, const float* radii, std::size_t count, float* xs, float* ys);
