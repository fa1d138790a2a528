// The fixed-gain loop with AVX-512, eight frames per pass: one load of sixteen
// sample frames and a word permute pick the pairs. Same arithmetic, same bits as
// the plain loop.
#include <immintrin.h>

#include "audio/mix_span.h"

// GCC 12 warns about the deliberately undefined upper halves inside its own
// AVX-512 conversion intrinsics.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

__attribute__((target("avx512f,avx512bw,avx512vl"))) uint64_t mix_span_avx512(
    const int16_t* data, uint64_t position, uint64_t delta, double gain_left, double gain_right,
    float* out, uint32_t n, int64_t last_frame) {
    // Backward voices (negated delta) and steps of 2.0 or more take the plain loop.
    if (delta >= (uint64_t{2} << 32))
        return mix_span_plain(data, position, delta, gain_left, gain_right, out, n, last_frame);
    const int64_t d = static_cast<int64_t>(delta);
    const __m512i lane_steps = _mm512_setr_epi64(0, d, 2 * d, 3 * d, 4 * d, 5 * d, 6 * d, 7 * d);
    __m512i positions = _mm512_add_epi64(_mm512_set1_epi64(static_cast<int64_t>(position)), lane_steps);
    const __m512i advance = _mm512_set1_epi64(static_cast<int64_t>(8 * delta));
    const __m256i next_word = _mm256_set1_epi32(0x10000);
    const __m512i first_four = _mm512_setr_epi64(0, 0, 1, 1, 2, 2, 3, 3);
    const __m512i last_four = _mm512_setr_epi64(4, 4, 5, 5, 6, 6, 7, 7);
    const __m512d gains = _mm512_setr_pd(gain_left, gain_right, gain_left, gain_right, gain_left,
                                         gain_right, gain_left, gain_right);
    const __m512d weight_scale = _mm512_set1_pd(0x1p-31);
    while (n >= 8) {
        int64_t base = static_cast<int32_t>(position >> 32);
        if (base < 0 || base + 15 > last_frame) break;
        __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + base));
        __m256i fractions = _mm512_cvtepi64_epi32(positions);
        __m256i frames = _mm512_cvtepi64_epi32(_mm512_srli_epi64(positions, 32));
        __m256i offset = _mm256_sub_epi32(frames, _mm256_set1_epi32(static_cast<int32_t>(base)));
        // Word indices r and r+1 in each lane pick frames r and r+1.
        __m256i control = _mm256_add_epi32(_mm256_or_si256(offset, _mm256_slli_epi32(offset, 16)), next_word);
        __m256i pairs = _mm256_permutexvar_epi16(control, window);
        __m256i s0 = _mm256_srai_epi32(_mm256_slli_epi32(pairs, 16), 16);
        __m256i s1 = _mm256_srai_epi32(pairs, 16);
        __m512d weight = _mm512_mul_pd(_mm512_cvtepi32_pd(_mm256_srli_epi32(fractions, 1)), weight_scale);
        __m512d value = _mm512_add_pd(_mm512_cvtepi32_pd(s0),
                                      _mm512_mul_pd(weight, _mm512_cvtepi32_pd(_mm256_sub_epi32(s1, s0))));
        __m512d first = _mm512_cvtps_pd(_mm256_loadu_ps(out));
        __m512d second = _mm512_cvtps_pd(_mm256_loadu_ps(out + 8));
        first = _mm512_add_pd(first, _mm512_mul_pd(_mm512_permutexvar_pd(first_four, value), gains));
        second = _mm512_add_pd(second, _mm512_mul_pd(_mm512_permutexvar_pd(last_four, value), gains));
        _mm256_storeu_ps(out, _mm512_cvtpd_ps(first));
        _mm256_storeu_ps(out + 8, _mm512_cvtpd_ps(second));
        positions = _mm512_add_epi64(positions, advance);
        position += 8 * delta;
        out += 16;
        n -= 8;
    }
    return mix_span_plain(data, position, delta, gain_left, gain_right, out, n, last_frame);
}
