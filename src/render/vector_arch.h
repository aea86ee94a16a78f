// The one architecture the vector kernels are compiled for, and the few
// operations between singles and doubles that xsimd has no portable form
// for: its batches of floats and of doubles differ in length. Everything else
// in the kernels is xsimd's portable batches.
#pragma once

#include <cstddef>
#include <cstring>
#include <xsimd/xsimd.hpp>

#include "render/geometry_kernels.h"

#if defined(__AVX2__) && defined(__FMA__)
#include <immintrin.h>
using VectorArch = xsimd::fma3<xsimd::avx2>;
using FourSingles = __m128;
#elif defined(__aarch64__)
#include <arm_neon.h>
using VectorArch = xsimd::neon64;
using FourSingles = float32x4_t;
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
using VectorArch = xsimd::wasm;
using FourSingles = v128_t;
#else
#error "the vector kernels need AVX2 with FMA, NEON on arm64 or WebAssembly SIMD"
#endif

using Doubles = xsimd::batch<double, VectorArch>;

// Batches of angles the points kernel works on side by side. The page's
// compiler, the browser's, keeps to the order written, so on the page four
// independent chains of roundings are interleaved in the source; native
// compilers schedule one batch after another themselves, and more at once
// would only run short of registers (AVX2: 139 against 151 us a frame).
#if defined(__wasm__)
constexpr std::size_t kBatchesSideBySide = 4;
#else
constexpr std::size_t kBatchesSideBySide = 1;
#endif

// The page's vector module exports its two kernels by these names.
#if defined(__wasm__)
#define VECTOR_KERNEL_EXPORT(name) __attribute__((export_name(name)))
#else
#define VECTOR_KERNEL_EXPORT(name)
#endif

// A lane's worth of singles at `singles`, widened to doubles.
inline Doubles widened(const float* singles) {
#if defined(__AVX2__)
    return _mm256_cvtps_pd(_mm_loadu_ps(singles));
#elif defined(__aarch64__)
    return vcvt_f64_f32(vld1_f32(singles));
#else
    return wasm_f64x2_promote_low_f32x4(wasm_v128_load64_zero(singles));
#endif
}

// Each lane rounded to the nearest single, as doubles again.
inline Doubles roundedToSingle(Doubles value) {
#if defined(__AVX2__)
    return _mm256_cvtps_pd(_mm256_cvtpd_ps(value));
#elif defined(__aarch64__)
    return vcvt_f64_f32(vcvt_f32_f64(value));
#else
    // The copied pair keeps all four singles in use: given only two, Clang
    // converts them one at a time.
    const v128_t singles = wasm_f32x4_demote_f64x2_zero(value);
    return wasm_f64x2_promote_low_f32x4(wasm_i32x4_shuffle(singles, singles, 0, 1, 0, 1));
#endif
}

// Lanes where `a` and `b` round to the same single: compared as singles,
// where widening both back would take two conversions more.
inline xsimd::batch_bool<double, VectorArch> roundAlike(Doubles a, Doubles b) {
#if defined(__AVX2__)
    const __m128 same = _mm_cmpeq_ps(_mm256_cvtpd_ps(a), _mm256_cvtpd_ps(b));
    return _mm256_castsi256_pd(_mm256_cvtepi32_epi64(_mm_castps_si128(same)));
#elif defined(__aarch64__)
    const uint32x2_t same = vceq_f32(vcvt_f32_f64(a), vcvt_f32_f64(b));
    return vreinterpretq_u64_s64(vmovl_s32(vreinterpret_s32_u32(same)));
#else
    const v128_t same = wasm_f32x4_eq(wasm_f32x4_demote_f64x2_zero(a), wasm_f32x4_demote_f64x2_zero(b));
    return wasm_i64x2_extend_low_i32x4(same);
#endif
}

// The four doubles at `values` (aligned) rounded to the nearest singles, in
// one vector: where batches hold two doubles, two conversions and a shuffle.
inline FourSingles singlesOf(const double* values) {
#if defined(__AVX2__)
    return _mm256_cvtpd_ps(_mm256_load_pd(values));
#elif defined(__aarch64__)
    return vcvt_high_f32_f64(vcvt_f32_f64(vld1q_f64(values)), vld1q_f64(values + 2));
#else
    return wasm_i32x4_shuffle(wasm_f32x4_demote_f64x2_zero(wasm_v128_load(values)),
                              wasm_f32x4_demote_f64x2_zero(wasm_v128_load(values + 2)), 0, 1, 4, 5);
#endif
}

// The four doubles at `values` (aligned) rounded to the nearest singles and
// multiplied, in single precision, by the four singles at `factors`, stored
// at `products`: the product of two singles is exact in double, so this is
// the double product rounded.
inline void storeSingleProducts(const double* values, const float* factors, float* products) {
#if defined(__AVX2__)
    _mm_storeu_ps(products, _mm_mul_ps(_mm_loadu_ps(factors), singlesOf(values)));
#elif defined(__aarch64__)
    vst1q_f32(products, vmulq_f32(vld1q_f32(factors), singlesOf(values)));
#else
    wasm_v128_store(products, wasm_f32x4_mul(wasm_v128_load(factors), singlesOf(values)));
#endif
}

// A bit for each of the four singles at `singles` whose magnitude is not
// within [least, limit): one comparison of four where batches hold two.
inline unsigned outsideRange(const float* singles, float least, float limit) {
#if defined(__AVX2__)
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_loadu_ps(singles));
    const __m128 inside =
        _mm_and_ps(_mm_cmpge_ps(magnitude, _mm_set1_ps(least)), _mm_cmplt_ps(magnitude, _mm_set1_ps(limit)));
    return ~static_cast<unsigned>(_mm_movemask_ps(inside)) & 0xFu;
#elif defined(__aarch64__)
    const float32x4_t magnitude = vabsq_f32(vld1q_f32(singles));
    const uint32x4_t inside =
        vandq_u32(vcgeq_f32(magnitude, vdupq_n_f32(least)), vcltq_f32(magnitude, vdupq_n_f32(limit)));
    const uint32x4_t laneBits = {1, 2, 4, 8};
    return ~vaddvq_u32(vandq_u32(inside, laneBits)) & 0xFu;
#else
    const v128_t magnitude = wasm_f32x4_abs(wasm_v128_load(singles));
    const v128_t inside = wasm_v128_and(wasm_f32x4_ge(magnitude, wasm_f32x4_splat(least)),
                                        wasm_f32x4_lt(magnitude, wasm_f32x4_splat(limit)));
    return ~wasm_i32x4_bitmask(inside) & 0xFu;
#endif
}

// Four stars into `orbits`: their radii from `radii`, and from the doubles
// in `values` (four each of angles, spans, segment counts and steps) the
// nearest singles and, for the counts, whole already, the integers. A star's
// first four fields take one vector's four lanes, its step one more.
inline void storeStarOrbits(const float* radii, const double (&values)[4][4], StarOrbit* orbits) {
    static_assert(sizeof(StarOrbit) == 20 && offsetof(StarOrbit, segments) == 12 && offsetof(StarOrbit, step) == 16,
                  "a star is four lanes and a step");
#if defined(__AVX2__)
    const __m128 radius = _mm_loadu_ps(radii);
    const __m128 angle = singlesOf(values[0]);
    const __m128 span = singlesOf(values[1]);
    const __m128 count = _mm_castsi128_ps(_mm256_cvttpd_epi32(_mm256_load_pd(values[2])));
    const __m128 firstPairs = _mm_unpacklo_ps(radius, angle);  // r0 a0 r1 a1
    const __m128 lastPairs = _mm_unpackhi_ps(radius, angle);
    const __m128 firstRests = _mm_unpacklo_ps(span, count);  // s0 n0 s1 n1
    const __m128 lastRests = _mm_unpackhi_ps(span, count);
    const FourSingles stars[4] = {_mm_movelh_ps(firstPairs, firstRests), _mm_movehl_ps(firstRests, firstPairs),
                                  _mm_movelh_ps(lastPairs, lastRests), _mm_movehl_ps(lastRests, lastPairs)};
    alignas(16) float steps[4];
    _mm_store_ps(steps, singlesOf(values[3]));
#elif defined(__aarch64__)
    const float32x4_t radius = vld1q_f32(radii);
    const float32x4_t angle = singlesOf(values[0]);
    const float32x4_t span = singlesOf(values[1]);
    const float32x4_t count = vreinterpretq_f32_s32(vcombine_s32(vmovn_s64(vcvtq_s64_f64(vld1q_f64(values[2]))),
                                                                 vmovn_s64(vcvtq_s64_f64(vld1q_f64(values[2] + 2)))));
    const float32x4x2_t pairs = vzipq_f32(radius, angle);  // r0 a0 r1 a1, r2 a2 r3 a3
    const float32x4x2_t rests = vzipq_f32(span, count);    // s0 n0 s1 n1, s2 n2 s3 n3
    const FourSingles stars[4] = {vcombine_f32(vget_low_f32(pairs.val[0]), vget_low_f32(rests.val[0])),
                                  vcombine_f32(vget_high_f32(pairs.val[0]), vget_high_f32(rests.val[0])),
                                  vcombine_f32(vget_low_f32(pairs.val[1]), vget_low_f32(rests.val[1])),
                                  vcombine_f32(vget_high_f32(pairs.val[1]), vget_high_f32(rests.val[1]))};
    float steps[4];
    vst1q_f32(steps, singlesOf(values[3]));
#else
    const v128_t radius = wasm_v128_load(radii);
    const v128_t angle = singlesOf(values[0]);
    const v128_t span = singlesOf(values[1]);
    const v128_t count = wasm_i32x4_shuffle(wasm_i32x4_trunc_sat_f64x2_zero(wasm_v128_load(values[2])),
                                            wasm_i32x4_trunc_sat_f64x2_zero(wasm_v128_load(values[2] + 2)), 0, 1, 4, 5);
    const v128_t firstPairs = wasm_i32x4_shuffle(radius, angle, 0, 4, 1, 5);  // r0 a0 r1 a1
    const v128_t lastPairs = wasm_i32x4_shuffle(radius, angle, 2, 6, 3, 7);
    const v128_t firstRests = wasm_i32x4_shuffle(span, count, 0, 4, 1, 5);  // s0 n0 s1 n1
    const v128_t lastRests = wasm_i32x4_shuffle(span, count, 2, 6, 3, 7);
    const FourSingles stars[4] = {wasm_i32x4_shuffle(firstPairs, firstRests, 0, 1, 4, 5),
                                  wasm_i32x4_shuffle(firstPairs, firstRests, 2, 3, 6, 7),
                                  wasm_i32x4_shuffle(lastPairs, lastRests, 0, 1, 4, 5),
                                  wasm_i32x4_shuffle(lastPairs, lastRests, 2, 3, 6, 7)};
    float steps[4];
    wasm_v128_store(steps, singlesOf(values[3]));
#endif
    for (int star = 0; star < 4; ++star) {
        std::memcpy(&orbits[star], &stars[star], sizeof stars[star]);
        orbits[star].step = steps[star];
    }
}
