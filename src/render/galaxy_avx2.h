// The galaxy's arithmetic four lanes at a time: the only code compiled for
// AVX2, and the only caller of the vector math library. Nothing else lives in
// its source, so no AVX2 instruction runs unless the CPU check has passed.
// Each lane gives exactly what the one-at-a-time code gives, or is flagged
// as doubtful and left to it.
#pragma once

#include <cstddef>
#include <cstdint>

// How far the square root of R^3 and the C library's pow may lead a star's
// angle or span apart, relative to the magnitudes involved (a few units in
// the last place, with room to spare).
constexpr double kPeriodSlack = 0x1p-49;

// The longest straight segment of an arc, in radians.
constexpr double kMaxSegmentAngle = 0.05;

// Angles the vector trigonometry serves, in radians by magnitude.
constexpr double kVectorAngleMin = 0x1p-6;
constexpr double kVectorAngleLimit = 0x1p26;

// Four stars from their radii and starting angles (radians) after
// `turned` = tick x orbitSpeed, at `speed` radians per tick at radius 1:
// current angles, spans, segment counts and steps, all through R^1.5 taken
// as the square root of R^3. Returns a bit per lane whose angle or span might
// round differently with the C library's pow.
unsigned starOrbitsFourWide(const float* radii, const double* startAngles, double turned, double speed,
                            float* angles, float* spans, std::int32_t* segments, float* steps);

// Points on circles four at a time (the vector library's sine and cosine
// with at most 3.5 units of error), for a count that is a multiple of four:
// xs[i] = float(radii[i] * float(cos(angles[i]))), ys[i] likewise with sin.
// doubtful[i / 4] gets a bit per lane whose result it cannot vouch for (angle
// outside the served range, or a cosine or sine near a single-precision
// rounding midpoint).
void placeOnCirclesFourWide(const float* angles, const float* radii, std::size_t count, float* xs,
                            float* ys, std::uint8_t* doubtful);
