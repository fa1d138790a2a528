// The composed picture as the capture's files want it: 8-bit RGB scaled up by a whole
// factor with every pixel repeated (so the pixels stay crisp), as Y'CbCr planes, and
// scaled as 4:2:0 Y'CbCr for the encoder.
#pragma once
#include <cstddef>
#include <cstdint>

// Bytes of one RGB picture at scale (1 and up).
size_t scaled_rgb_size(int32_t scale);
// Writes pixels (320x200, 0x00RRGGBB) as RGB bytes, each pixel repeated scale times
// across and down: (320 * scale) x (200 * scale) pixels, rows top to bottom.
void scale_to_rgb(const uint32_t* pixels, int32_t scale, uint8_t* rgb);
// Converts count RGB pixels to three full-size planes of studio-range BT.601 Y', Cb
// and Cr, as 4:4:4 video files expect.
void rgb_to_ycbcr(const uint8_t* rgb, size_t count, uint8_t* y, uint8_t* cb, uint8_t* cr);
// Bytes of one 4:2:0 picture at scale: a full-size Y' plane, then quarter-size Cb and Cr.
size_t scaled_yuv420_size(int32_t scale);
// Writes pixels (320x200, 0x00RRGGBB) scaled by scale with every pixel repeated as
// studio-range BT.601 4:2:0 planes: Y' as rgb_to_ycbcr gives it, and each Cb and Cr the
// rounded mean of the 2x2 pixels it covers, so at even scales exactly one pixel's.
void scale_to_yuv420(const uint32_t* pixels, int32_t scale, uint8_t* yuv);
