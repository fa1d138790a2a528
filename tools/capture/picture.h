// The composed picture as the capture's files want it: 8-bit RGB scaled up by a whole
// factor with every pixel repeated (so the pixels stay crisp), and as Y'CbCr planes.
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
