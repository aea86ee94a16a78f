// The two geometry kernels four lanes at a time: the only code compiled for
// AVX2, and the only user of the vector math library (xsimd, header-only, so
// the same code serves Linux and Windows). The kernel table picks them only
// once the CPU check has passed.
#include <immintrin.h>

#include <xsimd/xsimd.hpp>

#include "render/geometry_kernels.h"

namespace {

__m256d magnitude(__m256d value) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), value); }

// Lanes where every double within `error` of `value` rounds to the same single:
// rounding is monotonic, so the two ends of the interval decide it.
__m128 roundsSurely(__m256d value, __m256d error) {
    return _mm_cmpeq_ps(_mm256_cvtpd_ps(_mm256_sub_pd(value, error)),
                        _mm256_cvtpd_ps(_mm256_add_pd(value, error)));
}

// Lanes whose double lies within 8 units in the last place of a
// single-precision rounding midpoint (where the 29 bits dropped on rounding
// read 2^28), or below the normal singles. The vector library's sine and
// cosine are within a few units of the true value and the C library's within
// 1, so elsewhere both round to the same single; the exhaustive test proves it
// for every angle served.
__m256i nearRoundingMidpoint(__m256d value) {
    const __m256i bits = _mm256_castpd_si256(value);
    const __m256i dropped = _mm256_and_si256(bits, _mm256_set1_epi64x((1LL << 29) - 1));
    const __m256i fromMidpoint = _mm256_sub_epi64(dropped, _mm256_set1_epi64x(1LL << 28));
    const __m256i clear = _mm256_or_si256(_mm256_cmpgt_epi64(fromMidpoint, _mm256_set1_epi64x(8)),
                                          _mm256_cmpgt_epi64(_mm256_set1_epi64x(-8), fromMidpoint));
    const __m256i near = _mm256_xor_si256(clear, _mm256_set1_epi64x(-1));
    const __m256d tiny = _mm256_cmp_pd(magnitude(value), _mm256_set1_pd(0x1p-126), _CMP_LT_OQ);
    return _mm256_or_si256(near, _mm256_castpd_si256(tiny));
}

// Sines and cosines of four angles below 2^36 radians. The vector library's
// own reduction leaves its fast path above some 800,000 radians, so each
// angle is first brought within an eighth of a turn of zero by whole quarter
// turns, Cody-Waite fashion: pi/2 is split into four 17-bit parts, whose
// products with a count below 2^36 are exact, and a rest. The quarter turns
// taken then swap and negate the results.
struct SinesAndCosines {
    __m256d sines;
    __m256d cosines;
};
SinesAndCosines sinesAndCosines(__m256d angle) {
    using Batch = xsimd::batch<double, xsimd::fma3<xsimd::avx2>>;
    constexpr double kQuarterTurnParts[] = {0x1.921fp+0, 0x1.6a88p-17, 0x1.0b46p-34, 0x1.1a62p-54,
                                            0x1.8cc51701b839ap-72};
    const __m256d quarters = _mm256_round_pd(_mm256_mul_pd(angle, _mm256_set1_pd(0x1.45f306dc9c883p-1)),
                                             _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    __m256d reduced = angle;
    for (const double part : kQuarterTurnParts) {
        reduced = _mm256_sub_pd(reduced, _mm256_mul_pd(quarters, _mm256_set1_pd(part)));
    }
    const auto both = xsimd::sincos(Batch(reduced));

    // The count's two low bits, from its two's complement in the mantissa,
    // moved to the sign bit, which is all that blends and negations look at.
    const __m256i count = _mm256_castpd_si256(_mm256_add_pd(quarters, _mm256_set1_pd(0x1.8p52)));
    const __m256i odd = _mm256_slli_epi64(count, 63);
    const __m256i half = _mm256_slli_epi64(_mm256_srli_epi64(count, 1), 63);
    const __m256d swap = _mm256_castsi256_pd(odd);
    const __m256d sine = _mm256_blendv_pd(both.first, both.second, swap);
    const __m256d cosine = _mm256_blendv_pd(both.second, both.first, swap);
    return {_mm256_xor_pd(sine, _mm256_castsi256_pd(half)),
            _mm256_xor_pd(cosine, _mm256_castsi256_pd(_mm256_xor_si256(half, odd)))};
}

// Four points from their cosines and sines in double; returns the doubtful
// lanes as bits.
unsigned fourPointsOnCircles(const float* angles, const float* radii, const double* wideCosines,
                             const double* wideSines, float* xs, float* ys) {
    const __m256d angle = _mm256_cvtps_pd(_mm_loadu_ps(angles));
    const __m256d radius = _mm256_cvtps_pd(_mm_loadu_ps(radii));
    const __m256d wideCosine = _mm256_loadu_pd(wideCosines);
    const __m256d wideSine = _mm256_loadu_pd(wideSines);

    // Rounded to single, widened, times the radius in double, rounded again.
    const __m256d cosine = _mm256_cvtps_pd(_mm256_cvtpd_ps(wideCosine));
    const __m256d sine = _mm256_cvtps_pd(_mm256_cvtpd_ps(wideSine));
    _mm_storeu_ps(xs, _mm256_cvtpd_ps(_mm256_mul_pd(radius, cosine)));
    _mm_storeu_ps(ys, _mm256_cvtpd_ps(_mm256_mul_pd(radius, sine)));

    const __m256d outside =
        _mm256_or_pd(_mm256_cmp_pd(magnitude(angle), _mm256_set1_pd(kVectorAngleMin), _CMP_LT_OQ),
                     _mm256_cmp_pd(magnitude(angle), _mm256_set1_pd(kVectorAngleLimit), _CMP_GE_OQ));
    const __m256i doubtful = _mm256_or_si256(
        _mm256_castpd_si256(outside),
        _mm256_or_si256(nearRoundingMidpoint(wideSine), nearRoundingMidpoint(wideCosine)));
    return static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(doubtful)));
}

}  // namespace

unsigned starsAtTickAvx2(const float* radii, const double* startAngles, double turned, double speed,
                         StarOrbit* orbits) {
    const __m256d radius = _mm256_cvtps_pd(_mm_loadu_ps(radii));
    const __m256d period = _mm256_sqrt_pd(_mm256_mul_pd(_mm256_mul_pd(radius, radius), radius));
    const __m256d travelled = _mm256_div_pd(_mm256_set1_pd(turned), period);
    const __m256d angle = _mm256_add_pd(_mm256_loadu_pd(startAngles), travelled);
    const __m256d span = _mm256_div_pd(_mm256_set1_pd(speed), period);
    const __m256d slack = _mm256_set1_pd(kPeriodSlack);
    const __m128 sure = _mm_and_ps(
        roundsSurely(angle, _mm256_mul_pd(slack, _mm256_add_pd(magnitude(travelled), magnitude(angle)))),
        roundsSurely(span, _mm256_mul_pd(slack, magnitude(span))));

    const __m128 singleSpan = _mm256_cvtpd_ps(span);
    const __m256d wideSpan = _mm256_cvtps_pd(singleSpan);
    // 1 - trunc(span / -0.05): whole segment steps, truncated toward zero.
    const __m128i count = _mm_sub_epi32(
        _mm_set1_epi32(1), _mm256_cvttpd_epi32(_mm256_div_pd(wideSpan, _mm256_set1_pd(-kMaxSegmentAngle))));
    const __m128i positive = _mm_cmpgt_epi32(count, _mm_setzero_si128());
    const __m128 step = _mm256_cvtpd_ps(_mm256_div_pd(wideSpan, _mm256_cvtepi32_pd(count)));

    float angles[4];
    float spans[4];
    std::int32_t segments[4];
    float steps[4];
    _mm_storeu_ps(angles, _mm256_cvtpd_ps(angle));
    _mm_storeu_ps(spans, singleSpan);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(segments), count);
    _mm_storeu_ps(steps, _mm_and_ps(step, _mm_castsi128_ps(positive)));
    for (int lane = 0; lane < 4; ++lane) {
        orbits[lane] = StarOrbit{radii[lane], angles[lane], spans[lane], segments[lane], steps[lane]};
    }
    return static_cast<unsigned>(_mm_movemask_ps(sure)) ^ 0xFu;
}

void pointsOnCirclesAvx2(const float* angles, const float* radii, std::size_t count, float* xs,
                         float* ys, std::uint8_t* doubtful) {
    // All the library calls first, then the checks: independent calls in a
    // row keep the vector units busy. Angles outside the served range go in as
    // 0: their lanes are flagged and recomputed anyway.
    const __m256d limit = _mm256_set1_pd(kVectorAngleLimit);
    constexpr std::size_t kChunk = 64;
    alignas(32) double cosines[kChunk];
    alignas(32) double sines[kChunk];
    for (std::size_t start = 0; start < count; start += kChunk) {
        const std::size_t n = count - start < kChunk ? count - start : kChunk;
        for (std::size_t i = 0; i < n; i += 4) {
            const __m256d angle = _mm256_cvtps_pd(_mm_loadu_ps(angles + start + i));
            const __m256d served = _mm256_cmp_pd(magnitude(angle), limit, _CMP_LT_OQ);
            const auto both = sinesAndCosines(_mm256_and_pd(angle, served));
            _mm256_store_pd(sines + i, both.sines);
            _mm256_store_pd(cosines + i, both.cosines);
        }
        for (std::size_t i = 0; i < n; i += 4) {
            doubtful[(start + i) / 4] = static_cast<std::uint8_t>(
                fourPointsOnCircles(angles + start + i, radii + start + i, cosines + i, sines + i, xs + start + i,
                          ys + start + i));
        }
    }
}
