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
    return wasm_f64x2_promote_low_f32x4(wasm_f32x4_demote_f64x2_zero(value));
#endif
}

// Each lane rounded to the nearest single and multiplied, in single
// precision, by the single at `factors`, stored at `products`: the product
// of two singles is exact in double, so this is the double product rounded.
inline void storeSingleProducts(Doubles value, const float* factors, float* products) {
#if defined(__AVX2__)
    _mm_storeu_ps(products, _mm_mul_ps(_mm_loadu_ps(factors), _mm256_cvtpd_ps(value)));
#elif defined(__aarch64__)
    vst1_f32(products, vmul_f32(vld1_f32(factors), vcvt_f32_f64(value)));
#else
    const v128_t product = wasm_f32x4_mul(wasm_v128_load64_zero(factors), wasm_f32x4_demote_f64x2_zero(value));
    wasm_v128_store64_lane(products, product, 0);
#endif
}
