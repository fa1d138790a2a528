// SSE2 is part of every x86-64 CPU, so this needs no run-time choice there; other
// machines take the plain conversion.
#include "audio/clip_block.h"

#include "audio/mixer.h"

#if defined(__SSE2__)
#include <emmintrin.h>

// Eight samples: NaN to 0, clip in float, round to nearest even (the default
// rounding mode), then pack.
static inline __m128i clip_eight(const float* in) {
    const __m128 high = _mm_set1_ps(32767.0f), low = _mm_set1_ps(-32768.0f);
    __m128 a = _mm_loadu_ps(in), b = _mm_loadu_ps(in + 4);
    a = _mm_and_ps(a, _mm_cmpord_ps(a, a));
    b = _mm_and_ps(b, _mm_cmpord_ps(b, b));
    a = _mm_max_ps(_mm_min_ps(a, high), low);
    b = _mm_max_ps(_mm_min_ps(b, high), low);
    return _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b));
}

void clip_block_to_16bit(int16_t* output, const float* frames, int32_t frame_count) {
    if (!output || !frames || frame_count < 1) return;
    int64_t samples = 2 * int64_t{frame_count};
    int64_t i = 0;
    for (; i + 8 <= samples; i += 8) _mm_storeu_si128((__m128i*)(output + i), clip_eight(frames + i));
    if (i < samples) clip_to_16bit(output + i, frames + i, (int32_t)((samples - i) / 2));
}
#else
void clip_block_to_16bit(int16_t* output, const float* frames, int32_t frame_count) {
    clip_to_16bit(output, frames, frame_count);
}
#endif
