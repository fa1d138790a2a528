/*
 * Converts the composed 0x00RRGGBB canvas into the byte layouts the capture outputs need. Pixels
 * are enlarged by repetition. The 4:2:0 path first converts the canvas at its own size to
 * full-size Y', Cb and Cr planes, then repeats Y' and averages chroma over each 2x2 output block.
 * Its result is half the RGB size.
 */
#include "tools/capture/picture.h"

#include <cstring>
#include <vector>

#include "effects/canvas.h"

// For the 320x200 canvas: 192,000 bytes at scale 1, 3,072,000 at scale 4.
size_t scaled_rgb_size(int32_t scale) { return (size_t)CANVAS_SIZE * 3 * (size_t)scale * (size_t)scale; }

void scale_to_rgb(const uint32_t* pixels, int32_t scale, uint8_t* rgb) {
    const size_t row_bytes = (size_t)CANVAS_WIDTH * 3 * (size_t)scale;
    for (int32_t y = 0; y < CANVAS_HEIGHT; y++) {
        // Each canvas line starts scale output rows further down.
        uint8_t* row = rgb + (size_t)y * scale * row_bytes;
        uint8_t* out = row;
        for (int32_t x = 0; x < CANVAS_WIDTH; x++) {
            uint32_t p = pixels[y * CANVAS_WIDTH + x];
            for (int32_t k = 0; k < scale; k++) {
                *out++ = (uint8_t)(p >> 16);
                *out++ = (uint8_t)(p >> 8);
                *out++ = (uint8_t)p;
            }
        }
        // The other scale - 1 rows of this line are copies of the first.
        for (int32_t k = 1; k < scale; k++) std::memcpy(row + (size_t)k * row_bytes, row, row_bytes);
    }
}

// Fixed point with 16 fraction bits, rounded: Y' = 16 + 219 * luma, C = 128 + 224 * chroma.
static uint8_t to_byte(int32_t scaled_plus_half) { return (uint8_t)(scaled_plus_half >> 16); }

void rgb_to_ycbcr(const uint8_t* rgb, size_t count, uint8_t* y, uint8_t* cb, uint8_t* cr) {
    for (size_t i = 0; i < count; i++) {
        int32_t r = rgb[i * 3], g = rgb[i * 3 + 1], b = rgb[i * 3 + 2];
        // The coefficients are 219/255 and 224/255 of the BT.601 weights, times 65,536. White
        // gives 56,284 * 255 + 16 * 65,536 + 32,768 = 15,433,764, which is 235 after the shift;
        // black gives 16. The Cb and Cr weights each sum to zero, so any grey gives 128.
        y[i] = to_byte(16829 * r + 33039 * g + 6416 * b + (16 << 16) + 32768);
        cb[i] = to_byte(-9714 * r - 19070 * g + 28784 * b + (128 << 16) + 32768);
        cr[i] = to_byte(28784 * r - 24103 * g - 4681 * b + (128 << 16) + 32768);
    }
}

size_t scaled_yuv420_size(int32_t scale) { return scaled_rgb_size(scale) / 2; }

// One chroma plane at half the scaled size from the full-resolution plane of the canvas.
static void subsample_chroma(const uint8_t* plane, int32_t scale, uint8_t* out) {
    const int32_t width = CANVAS_WIDTH * scale / 2, height = CANVAS_HEIGHT * scale / 2;
    std::vector<int32_t> left(width), right(width);  // the canvas columns under each sample
    for (int32_t x = 0; x < width; x++) {
        // Sample x covers output columns 2x and 2x+1. At scale 4, sample 1 maps both to canvas
        // column 0; at scale 1, sample 0 averages columns 0 and 1; at scale 3, sample 1 straddles
        // columns 0 and 1.
        left[x] = 2 * x / scale;
        right[x] = (2 * x + 1) / scale;
    }
    for (int32_t y = 0; y < height; y++) {
        const uint8_t* top = plane + (2 * y / scale) * CANVAS_WIDTH;
        const uint8_t* bottom = plane + ((2 * y + 1) / scale) * CANVAS_WIDTH;
        for (int32_t x = 0; x < width; x++)
            *out++ = (uint8_t)((top[left[x]] + top[right[x]] + bottom[left[x]] + bottom[right[x]] + 2) >> 2);
    }
}

void scale_to_yuv420(const uint32_t* pixels, int32_t scale, uint8_t* yuv) {
    // The canvas at its own size as RGB, then as full-size Y', Cb and Cr planes.
    std::vector<uint8_t> work(scaled_rgb_size(1) + (size_t)CANVAS_SIZE * 3);
    uint8_t *rgb = work.data(), *y = rgb + scaled_rgb_size(1), *cb = y + CANVAS_SIZE, *cr = cb + CANVAS_SIZE;
    scale_to_rgb(pixels, 1, rgb);
    rgb_to_ycbcr(rgb, CANVAS_SIZE, y, cb, cr);
    const size_t width = (size_t)CANVAS_WIDTH * scale;
    for (int32_t row = 0; row < CANVAS_HEIGHT; row++) {
        uint8_t* line = yuv + (size_t)row * scale * width;
        // Each Y' byte is repeated scale times across the line; the memcpy below repeats the line
        // down.
        for (int32_t x = 0; x < CANVAS_WIDTH; x++) std::memset(line + x * scale, y[row * CANVAS_WIDTH + x], scale);
        for (int32_t k = 1; k < scale; k++) std::memcpy(line + k * width, line, width);
    }
    // The chroma planes follow the full Y' plane, each a quarter of its size. At scale 4, Y' takes
    // 1,024,000 bytes and Cb and Cr 256,000 each, which gives half the RGB size.
    uint8_t* chroma = yuv + width * CANVAS_HEIGHT * scale;
    subsample_chroma(cb, scale, chroma);
    subsample_chroma(cr, scale, chroma + width * CANVAS_HEIGHT * scale / 4);
}
