// The 320x200 index canvas, the long-lived picture buffers, the feedback blur and
// the conversion of an index image into 32-bit pixels.
#pragma once
#include <cstdint>

constexpr int32_t CANVAS_WIDTH = 320;
constexpr int32_t CANVAS_HEIGHT = 200;
constexpr int32_t CANVAS_SIZE = CANVAS_WIDTH * CANVAS_HEIGHT;  // 64,000 bytes

constexpr int32_t RING_TABLE_WIDTH = 640;
constexpr int32_t RING_TABLE_HEIGHT = 400;
constexpr int32_t RING_TABLE_SIZE = RING_TABLE_WIDTH * RING_TABLE_HEIGHT;

// An IndexCanvas is CANVAS_SIZE palette indices, byte (x, y) at y * 320 + x.
typedef uint8_t IndexCanvas[CANVAS_SIZE];
// A TrueColorFrame is CANVAS_SIZE pixels 0x00RRGGBB in the same order.
typedef uint32_t TrueColorFrame[CANVAS_SIZE];

struct PaletteEntry {
    uint8_t red, green, blue;
};
struct Palette {
    PaletteEntry entries[256];  // 768 bytes
};

// Allocated once by alloc_buffers and alive until the process ends.
extern uint8_t* canvas;          // the image composed this frame
extern uint8_t* previous_frame;  // the last frame shown; partner of the blur
extern uint8_t* ring_table;      // RING_TABLE_SIZE bytes
extern uint8_t* font_sheet;      // CANVAS_SIZE bytes, the font image's pixels
extern Palette* current_palette;
extern Palette* saved_palette;
extern Palette* inverted_palette;
extern TrueColorFrame frame_pixels;

// Allocates the buffers above, zero-filled (the palettes are written before use);
// called again, it keeps them and clears them.
// Returns 1, or 0 when memory runs out.
int alloc_buffers();

// 1 when 0 <= x < 320 and 0 <= y < 200.
int in_canvas(int32_t x, int32_t y);

// target[i] = (partner[i] + target[i]) >> 1 for every byte; partner is only read.
void blur_with(uint8_t* target, const uint8_t* partner);

// Converts CANVAS_SIZE indices through the palette into 0x00RRGGBB pixels, with the
// CPU's byte-permute instructions where it has them.
void palette_to_truecolor(const uint8_t* source, const Palette* palette, uint32_t* destination);
// The same conversion, one pixel at a time: the reference the fast path must equal.
void palette_to_truecolor_plain(const uint8_t* source, const Palette* palette, uint32_t* destination);
// 1 when palette_to_truecolor uses the vector path on this CPU.
int palette_to_truecolor_is_vectorised();
