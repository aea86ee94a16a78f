// The one architecture the vector kernels are compiled for, and the few
// operations between singles and doubles that xsimd has no portable form
// for: its batches of floats and of doubles differ in length. Everything else
// in the kernels is xsimd's portable batches.
#pragma once

#include <xsimd/xsimd.hpp>

#if defined(__AVX2__) && defined(__FMA__)
#include <immintrin.h>
using VectorArch = xsimd::fma3<xsimd::avx2>;
#elif defined(__aarch64__)
#include <arm_neon.h>
using VectorArch = xsimd::neon64;
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
using VectorArch = xsimd::wasm;
#else
#error "the vector kernels need AVX2 with FMA, NEON on arm64 or WebAssembly SIMD"
#endif

using Doubles = xsimd::batch<double, VectorArch>;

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

// The four doubles at `values` (aligned) rounded to the nearest singles and
// multiplied, in single precision, by the four singles at `factors`, stored
// at `products`: the product of two singles is exact in double, so this is
// the double product rounded. Four at once, so that the singles fill a
// vector where batches hold two.
inline void storeSingleProducts(const double* values, const float* factors, float* products) {
#if defined(__AVX2__)
    _mm_storeu_ps(products, _mm_mul_ps(_mm_loadu_ps(factors), _mm256_cvtpd_ps(_mm256_load_pd(values))));
#elif defined(__aarch64__)
    const float32x4_t singles = vcvt_high_f32_f64(vcvt_f32_f64(vld1q_f64(values)), vld1q_f64(values + 2));
    vst1q_f32(products, vmulq_f32(vld1q_f32(factors), singles));
#else
    const v128_t singles = wasm_i32x4_shuffle(wasm_f32x4_demote_f64x2_zero(wasm_v128_load(values)),
                                              wasm_f32x4_demote_f64x2_zero(wasm_v128_load(values + 2)), 0, 1, 4, 5);
    wasm_v128_store(products, wasm_f32x4_mul(wasm_v128_load(factors), singles));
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
