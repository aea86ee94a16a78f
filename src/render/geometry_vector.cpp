// The two geometry kernels on xsimd's portable batches, written once for
// every vector architecture: four lanes of AVX2 or two of NEON and
// WebAssembly SIMD at a time. The only code compiled for that architecture;
// the kernel table picks it only where the CPU or the browser runs it.
#include <cstdint>
#include <cstring>

#include "render/geometry_kernels.h"
#include "render/vector_arch.h"

namespace {

using Bits = xsimd::batch<std::uint64_t, VectorArch>;
using DoubleLanes = xsimd::batch_bool<double, VectorArch>;
constexpr int kLanes = static_cast<int>(Doubles::size);
static_assert(4 % kLanes == 0, "a kernel's group of four is whole batches");

// Lanes where every double within `error` of `value` rounds to the same single:
// rounding is monotonic, so the two ends of the interval decide it.
DoubleLanes roundsSurely(Doubles value, Doubles error) {
    return roundAlike(value - error, value + error);
}

// Lanes whose double lies within 64 units in the last place of a
// single-precision rounding midpoint (where the 29 bits dropped on rounding
// read 2^28). The kernel's sine and cosine are within some 48 units of the
// true value and the C library's within 1, so elsewhere both round to the
// same single; the exhaustive test proves it for every angle served (none of
// whose sines or cosines come near the subnormal singles, where rounding
// drops more bits).
DoubleLanes nearRoundingMidpoint(Doubles value) {
    // The dropped bits from 2^28 - 64 to 2^28 + 63 are those that 2^28 + 64
    // carries past bit 28 with nothing left in bits 7 to 28: an addition and
    // a test for zero, where an ordered 64-bit comparison would cost the page
    // a lane at a time (WebAssembly has no unsigned one).
    const Bits carried = (xsimd::bitwise_cast<std::uint64_t>(value) + Bits((1u << 28) + 64)) & Bits((1u << 29) - 128);
    return xsimd::batch_bool_cast<double>(carried == Bits(0));
}

// Sines and cosines of angles below 2^36 radians. The vector library's own
// reduction leaves its fast path above some 800,000 radians, so each angle is
// first brought within an eighth of a turn of zero by whole quarter turns,
// Cody-Waite fashion: pi/2 is split into four 17-bit parts, whose products
// with a count below 2^36 are exact, and a rest. The quarter turns taken then
// swap and negate the results.
struct SinesAndCosines {
    Doubles sines;
    Doubles cosines;
};
SinesAndCosines sinesAndCosines(Doubles angle) {
    constexpr double kQuarterTurnParts[] = {0x1.921fp+0, 0x1.6a88p-17, 0x1.0b46p-34, 0x1.1a62p-54,
                                            0x1.8cc51701b839ap-72};
    // Adding 1.5 * 2^52 rounds the count of quarter turns to a whole number,
    // to nearest even as nearbyint does, and leaves it in the low mantissa
    // bits; one addition where the page's nearbyint takes eight operations.
    const Doubles shifted = angle * Doubles(0x1.45f306dc9c883p-1) + Doubles(0x1.8p52);
    const Doubles quarters = shifted - Doubles(0x1.8p52);
    Doubles reduced = angle;
    for (const double part : kQuarterTurnParts) {
        reduced = reduced - quarters * Doubles(part);
    }
    // Within an eighth of a turn: sin x = x + x^3 S(x^2) and cos x =
    // 1 - x^2 C(x^2), each polynomial a term shorter than the vector
    // library's, as the guard needs no more (the sine within 2^-47.5 of the
    // true value, relative to it, the cosine 2^-53.6). Fitted by least
    // squares weighted by x^2, at 60 Chebyshev nodes of x^2 in [0, (pi/4)^2],
    // in 50-digit arithmetic. Each step is xsimd's fma, fused where the CPU
    // has a fused multiply-add, as xsimd's own polynomials were; the guard
    // covers either.
    const Doubles square = reduced * reduced;
    constexpr double kSineTerms[] = {-0x1.555555555228dp-3, 0x1.1111110c9015ap-7, -0x1.a019f946c20bep-13,
                                     0x1.71d7744652ba1p-19, -0x1.a96430f687633p-26};
    constexpr double kCosineTerms[] = {0x1.fffffffffffa0p-2, -0x1.555555554f793p-5, 0x1.6c16c16473cacp-10,
                                       -0x1.a019f87336167p-16, 0x1.27df6635d9021p-22, -0x1.1b947b35b5a10p-29};
    Doubles sinePart(kSineTerms[4]);
    for (int term = 3; term >= 0; --term) {
        sinePart = xsimd::fma(sinePart, square, Doubles(kSineTerms[term]));
    }
    Doubles cosinePart(kCosineTerms[5]);
    for (int term = 4; term >= 0; --term) {
        cosinePart = xsimd::fma(cosinePart, square, Doubles(kCosineTerms[term]));
    }
    const Doubles sines = xsimd::fma(sinePart * square, reduced, reduced);
    const Doubles cosines = xsimd::fnma(cosinePart, square, Doubles(1.0));

    // The count's two low bits, from its two's complement in the mantissa;
    // the second moved to the sign bit, to negate with.
    const Bits count = xsimd::bitwise_cast<std::uint64_t>(shifted);
    const Bits odd = count << 63;
    const Bits half = (count >> 1) << 63;
    const DoubleLanes swap = xsimd::batch_bool_cast<double>(odd != Bits(0));
    const Doubles sine = xsimd::select(swap, cosines, sines);
    const Doubles cosine = xsimd::select(swap, sines, cosines);
    return {sine ^ xsimd::bitwise_cast<double>(half), cosine ^ xsimd::bitwise_cast<double>(half ^ odd)};
}

// Sines and cosines of a batch of angles; those outside the served range go
// in as 0: their lanes are flagged and recomputed anyway.
SinesAndCosines sinesAndCosinesServed(const float* angles) {
    const Doubles angle = widened(angles);
    return sinesAndCosines(xsimd::select(xsimd::abs(angle) < Doubles(kVectorAngleLimit), angle, Doubles(0.0)));
}

// The doubtful lanes of four points, as bits.
unsigned doubtfulPoints(const float* angles, const double* wideCosines, const double* wideSines) {
    constexpr float kLeast = static_cast<float>(kVectorAngleMin);
    constexpr float kLimit = static_cast<float>(kVectorAngleLimit);
    unsigned lanes = outsideRange(angles, kLeast, kLimit);
    for (int first = 0; first < 4; first += kLanes) {
        const DoubleLanes near = nearRoundingMidpoint(Doubles::load_aligned(wideSines + first)) |
                                 nearRoundingMidpoint(Doubles::load_aligned(wideCosines + first));
        lanes |= static_cast<unsigned>(near.mask()) << first;
    }
    return lanes;
}

}  // namespace

VECTOR_KERNEL_EXPORT("starsAtTick")
unsigned starsAtTickVector(const float* radii, const double* startAngles, double turned, double speed,
                           StarOrbit* orbits) {
    unsigned doubtful = 0;
    alignas(Doubles::arch_type::alignment()) double values[4][4];  // angles, spans, counts, steps
    for (int first = 0; first < 4; first += kLanes) {
        const Doubles radius = widened(radii + first);
        const Doubles period = xsimd::sqrt(radius * radius * radius);
        const Doubles travelled = Doubles(turned) / period;
        const Doubles angle = Doubles::load_unaligned(startAngles + first) + travelled;
        const Doubles span = Doubles(speed) / period;
        const Doubles slack(kPeriodSlack);
        const DoubleLanes sure =
            roundsSurely(angle, slack * (xsimd::abs(travelled) + xsimd::abs(angle))) &
            roundsSurely(span, slack * xsimd::abs(span));
        doubtful |= static_cast<unsigned>((!sure).mask()) << first;

        // 1 - trunc(span / -0.05): whole segment steps, truncated toward zero.
        const Doubles singleSpan = roundedToSingle(span);
        const Doubles count = Doubles(1.0) - xsimd::trunc(singleSpan / Doubles(-kMaxSegmentAngle));
        angle.store_aligned(values[0] + first);
        singleSpan.store_aligned(values[1] + first);
        count.store_aligned(values[2] + first);
        xsimd::select(count > Doubles(0.0), singleSpan / count, Doubles(0.0)).store_aligned(values[3] + first);
    }
    storeStarOrbits(radii, values, orbits);
    return doubtful;
}

VECTOR_KERNEL_EXPORT("pointsOnCircles")
void pointsOnCirclesVector(const float* angles, const float* radii, std::size_t count, float* xs,
                           float* ys, std::uint8_t* doubtful) {
    // All the sines and cosines first, then the checks: independent work in a
    // row keeps the vector units busy.
    constexpr std::size_t kChunk = 128;
    alignas(Doubles::arch_type::alignment()) double cosines[kChunk];
    alignas(Doubles::arch_type::alignment()) double sines[kChunk];
    // Where a step takes two groups of four, the count may leave one for the
    // last, taken from a copy padded with zeros (only its first group is
    // ever written).
    alignas(16) float padded[8] = {};  // the longest step
    for (std::size_t start = 0; start < count; start += kChunk) {
        const std::size_t n = count - start < kChunk ? count - start : kChunk;
        constexpr std::size_t kStep = kBatchesSideBySide * kLanes;
        static_assert(kChunk % kStep == 0 && 8 % kStep == 0, "steps of at most two groups of four");
        for (std::size_t point = 0; point < n; point += kStep) {
            const float* stepAngles = angles + start + point;
            if (kStep > 4 && n - point < kStep) {
                // Of fixed size: the module has no memcpy to call.
                std::memcpy(padded, stepAngles, 4 * sizeof(float));
                stepAngles = padded;
            }
            SinesAndCosines both[kBatchesSideBySide];
            for (std::size_t batch = 0; batch < kBatchesSideBySide; ++batch) {
                both[batch] = sinesAndCosinesServed(stepAngles + batch * kLanes);
            }
            for (std::size_t batch = 0; batch < kBatchesSideBySide; ++batch) {
                both[batch].sines.store_aligned(sines + point + batch * kLanes);
                both[batch].cosines.store_aligned(cosines + point + batch * kLanes);
            }
        }
        for (std::size_t i = 0; i < n; i += 4) {
            // Rounded to single, times the radius, rounded again.
            const std::size_t at = start + i;
            storeSingleProducts(cosines + i, radii + at, xs + at);
            storeSingleProducts(sines + i, radii + at, ys + at);
            doubtful[at / 4] = static_cast<std::uint8_t>(doubtfulPoints(angles + at, cosines + i, sines + i));
        }
    }
}
