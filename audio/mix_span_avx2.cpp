// The fixed-gain loop with AVX2, four frames per pass. Each pass loads the eight
// sample frames from the first frame's position on and picks the pairs it needs
// with a byte shuffle, so steps below 2.0 need one load per pass. The arithmetic
// is the plain loop's, in double precision, so the results are the same bits.
#include <immintrin.h>

#include "audio/mix_span.h"

__attribute__((target("avx2"))) uint64_t mix_span_avx2(const int16_t* data, uint64_t position,
                                                       uint64_t delta, double gain_left,
                                                       double gain_right, float* out, uint32_t n,
                                                       int64_t last_frame) {
    // Backward voices (negated delta) and steps of 2.0 or more take the plain loop.
    if (delta >= (uint64_t{2} << 32))
        return mix_span_plain(data, position, delta, gain_left, gain_right, out, n, last_frame);
    __m256i positions = _mm256_add_epi64(_mm256_set1_epi64x(static_cast<int64_t>(position)),
                                         _mm256_set_epi64x(static_cast<int64_t>(3 * delta),
                                                           static_cast<int64_t>(2 * delta),
                                                           static_cast<int64_t>(delta), 0));
    const __m256i advance = _mm256_set1_epi64x(static_cast<int64_t>(4 * delta));
    const __m256i split_halves = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m128i spread_byte = _mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
    const __m128i pair_bytes = _mm_set1_epi32(0x03020100);
    const __m256d gains = _mm256_setr_pd(gain_left, gain_right, gain_left, gain_right);
    const __m256d weight_scale = _mm256_set1_pd(0x1p-31);
    while (n >= 4) {
        int64_t base = static_cast<int32_t>(position >> 32);
        if (base < 0 || base + 7 > last_frame) break;
        __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + base));
        __m256i halves = _mm256_permutevar8x32_epi32(positions, split_halves);
        __m128i fractions = _mm256_castsi256_si128(halves);
        __m128i frames = _mm256_extracti128_si256(halves, 1);
        __m128i offset = _mm_sub_epi32(frames, _mm_set1_epi32(static_cast<int32_t>(base)));
        // Byte indices 2r, 2r+1, 2r+2, 2r+3 in each lane pick frames r and r+1.
        __m128i spread = _mm_shuffle_epi8(offset, spread_byte);
        __m128i control = _mm_add_epi8(_mm_add_epi8(spread, spread), pair_bytes);
        __m128i pairs = _mm_shuffle_epi8(window, control);
        __m128i s0 = _mm_srai_epi32(_mm_slli_epi32(pairs, 16), 16);
        __m128i s1 = _mm_srai_epi32(pairs, 16);
        __m256d weight = _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_srli_epi32(fractions, 1)), weight_scale);
        __m256d value = _mm256_add_pd(_mm256_cvtepi32_pd(s0),
                                      _mm256_mul_pd(weight, _mm256_cvtepi32_pd(_mm_sub_epi32(s1, s0))));
        __m256 mixed = _mm256_loadu_ps(out);
        __m256d first = _mm256_cvtps_pd(_mm256_castps256_ps128(mixed));
        __m256d second = _mm256_cvtps_pd(_mm256_extractf128_ps(mixed, 1));
        first = _mm256_add_pd(first, _mm256_mul_pd(_mm256_permute4x64_pd(value, 0x50), gains));
        second = _mm256_add_pd(second, _mm256_mul_pd(_mm256_permute4x64_pd(value, 0xFA), gains));
        _mm256_storeu_ps(out, _mm256_set_m128(_mm256_cvtpd_ps(second), _mm256_cvtpd_ps(first)));
        positions = _mm256_add_epi64(positions, advance);
        position += 4 * delta;
        out += 8;
        n -= 4;
    }
    return mix_span_plain(data, position, delta, gain_left, gain_right, out, n, last_frame);
}
