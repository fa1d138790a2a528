// The bitmap font: 27 cells cut from the font image, and text drawn from them with
// a fade that unrolls the glyphs from the top of each line.
#pragma once
#include <cstdint>

#include "effects/canvas.h"

constexpr int32_t GLYPH_WIDTH = 10;
constexpr int32_t GLYPH_HEIGHT = 15;
constexpr int32_t GLYPH_SLOTS = 30;  // 0..25 "a".."z", 26 the solid block, 27 the space
constexpr int32_t GLYPH_SPACE = 27;
constexpr int32_t GLYPH_TABLE_SIZE = GLYPH_WIDTH * GLYPH_HEIGHT * GLYPH_SLOTS;  // 4,500

// Pixel-interleaved: column c, row r of slot s is byte (r * 10 + c) * 30 + s.
typedef uint8_t GlyphTable[GLYPH_TABLE_SIZE];
extern GlyphTable glyph_table;

constexpr int32_t FONT_FILE_SIZE = 18 + 768 + CANVAS_SIZE;  // 64,786 bytes

// Reads the font image: the 768-byte colour map at offset 18 into palette and the
// 64,000 pixel indices after it into pixels. Returns 0 when the file cannot be
// opened or is shorter than 64,786 bytes.
int read_font_sheet(const char* path, uint8_t* pixels, Palette* palette);

// Fills glyph_table from the 27 cells of font_sheet; slot 27 becomes the blank space.
void extract_glyphs();

// Draws lines * chars_per_line characters of text (consumed in order, each line
// continuing the text) with its top-left at (x, y), 9 pixels per character and 14
// per line. fade 0..255 scales the glyphs vertically; mode 0 also scales columns
// toward the left edge, mode 1 does not. Glyph pixels of 0 are transparent. Only
// "a".."z" and the space draw; other characters leave their cell empty, and the end
// of the string ends the text. Pixels outside the canvas are skipped.
void draw_text(uint8_t* canvas, int32_t x, int32_t y, const char* text, int32_t chars_per_line, int32_t lines,
               int32_t fade, int32_t mode);
