// Index canvas to 32-bit pixels on x86: CPUs with AVX-512 VBMI look 64 indices up at
// once in three 256-byte channel tables; the others take the plain loop.
#include <immintrin.h>

#include "effects/canvas.h"

#define VBMI_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

struct ChannelTable {
    __m512i quarter[4];  // entries 0-63, 64-127, 128-191, 192-255
};

VBMI_TARGET static void load_channel(const Palette* palette, int channel, ChannelTable* table) {
    alignas(64) uint8_t bytes[256];
    for (int i = 0; i < 256; i++) bytes[i] = (&palette->entries[i].red)[channel];
    for (int q = 0; q < 4; q++) table->quarter[q] = _mm512_load_si512(bytes + 64 * q);
}

// 64 table bytes for 64 indices: two 128-entry permutes, chosen by the index's top bit.
VBMI_TARGET static __m512i look_up(__m512i index, const ChannelTable* t) {
    __m512i low = _mm512_permutex2var_epi8(t->quarter[0], index, t->quarter[1]);
    __m512i high = _mm512_permutex2var_epi8(t->quarter[2], index, t->quarter[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

// Lane shuffle with every lane written: the unmasked intrinsic starts from an
// undefined register, which the compiler warns about.
#define shuffle_lanes(a, b, pattern) _mm512_maskz_shuffle_i64x2((__mmask8)0xff, a, b, pattern)

VBMI_TARGET static void convert_vbmi(const uint8_t* source, const Palette* palette, uint32_t* destination) {
    ChannelTable red, green, blue;
    load_channel(palette, 0, &red);
    load_channel(palette, 1, &green);
    load_channel(palette, 2, &blue);
    const __m512i zero = _mm512_setzero_si512();
    for (int32_t i = 0; i < CANVAS_SIZE; i += 64) {
        __m512i index = _mm512_loadu_si512(source + i);
        __m512i r = look_up(index, &red), g = look_up(index, &green), b = look_up(index, &blue);
        // Interleave to B, G, R, 0 bytes; the unpacks work inside 128-bit lanes, so
        // pixel k * 16 + j lands in lane k of part j / 4.
        __m512i bg_low = _mm512_unpacklo_epi8(b, g), bg_high = _mm512_unpackhi_epi8(b, g);
        __m512i r0_low = _mm512_unpacklo_epi8(r, zero), r0_high = _mm512_unpackhi_epi8(r, zero);
        __m512i p0 = _mm512_unpacklo_epi16(bg_low, r0_low), p1 = _mm512_unpackhi_epi16(bg_low, r0_low);
        __m512i p2 = _mm512_unpacklo_epi16(bg_high, r0_high), p3 = _mm512_unpackhi_epi16(bg_high, r0_high);
        // Transpose the 4x4 lanes back into memory order.
        __m512i t0 = shuffle_lanes(p0, p1, 0x44), t1 = shuffle_lanes(p2, p3, 0x44);
        __m512i t2 = shuffle_lanes(p0, p1, 0xEE), t3 = shuffle_lanes(p2, p3, 0xEE);
        _mm512_storeu_si512(destination + i, shuffle_lanes(t0, t1, 0x88));
        _mm512_storeu_si512(destination + i + 16, shuffle_lanes(t0, t1, 0xDD));
        _mm512_storeu_si512(destination + i + 32, shuffle_lanes(t2, t3, 0x88));
        _mm512_storeu_si512(destination + i + 48, shuffle_lanes(t2, t3, 0xDD));
    }
}

static_assert(CANVAS_SIZE % 64 == 0, "the vector path converts 64 pixels at a time");

int palette_to_truecolor_is_vectorised() {
    static const int supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                 __builtin_cpu_supports("avx512vbmi");
    return supported;
}

void palette_to_truecolor(const uint8_t* source, const Palette* palette, uint32_t* destination) {
    if (palette_to_truecolor_is_vectorised())
        convert_vbmi(source, palette, destination);
    else
        palette_to_truecolor_plain(source, palette, destination);
}
