#include "effects/font.h"

#include <cstdio>

GlyphTable glyph_table;

int read_font_sheet(const char* path, uint8_t* pixels, Palette* palette) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    // The layout is fixed: header skipped, colour map, then the pixels top row first.
    int ok = std::fseek(file, 18, SEEK_SET) == 0 && std::fread(palette, 1, sizeof(Palette), file) == sizeof(Palette) &&
             std::fread(pixels, 1, CANVAS_SIZE, file) == (size_t)CANVAS_SIZE;
    std::fclose(file);
    return ok;
}

void extract_glyphs() {
    for (int32_t g = 0; g < GLYPH_SPACE; g++)
        for (int32_t c = 0; c < GLYPH_WIDTH; c++)
            for (int32_t r = 0; r < GLYPH_HEIGHT; r++)
                glyph_table[(r * GLYPH_WIDTH + c) * GLYPH_SLOTS + g] =
                    font_sheet[(1 + r) * CANVAS_WIDTH + 1 + 11 * g + c];
    for (int32_t c = 0; c < GLYPH_WIDTH; c++)
        for (int32_t r = 0; r < GLYPH_HEIGHT; r++) glyph_table[(r * GLYPH_WIDTH + c) * GLYPH_SLOTS + GLYPH_SPACE] = 0;
}

// The slot of a character, or -1 for one the font does not have.
static int32_t glyph_slot(char ch) {
    if (ch == ' ') return GLYPH_SPACE;
    if (ch >= 'a' && ch <= 'z') return ch - 'a';
    return -1;
}

// 0.00392 is a little more than 1/255, so at fade 255 everything lands one pixel up
// (and, in mode 0, one pixel left) of where it would be unscaled.
static void draw_glyph(uint8_t* canvas, int32_t slot, int64_t cx, int64_t top, int32_t fade, int32_t mode) {
    double column_scale = fade * 0.00392;
    for (int32_t r = 0; r < GLYPH_HEIGHT; r++) {
        int64_t fy = (int64_t)r * fade;
        int64_t y = top + (int64_t)(fy * 0.00392);
        if (y < 0 || y >= CANVAS_HEIGHT) continue;
        for (int32_t c = 0; c < GLYPH_WIDTH; c++) {
            uint8_t p = glyph_table[(r * GLYPH_WIDTH + c) * GLYPH_SLOTS + slot];
            if (p == 0) continue;
            int64_t x = mode == 1 ? cx + c : (int64_t)((cx + c) * column_scale);
            if (x < 0 || x >= CANVAS_WIDTH) continue;
            canvas[y * CANVAS_WIDTH + x] = p;
        }
    }
}

void draw_text(uint8_t* canvas, int32_t x, int32_t y, const char* text, int32_t chars_per_line, int32_t lines,
               int32_t fade, int32_t mode) {
    if (lines <= 0 || chars_per_line <= 0) return;
    for (int32_t l = 0; l < lines; l++) {
        int64_t top = (int64_t)y + 14 * (int64_t)l;
        for (int32_t i = 0; i < chars_per_line; i++) {
            char ch = *text;
            if (ch == '\0') return;
            text++;
            int32_t slot = glyph_slot(ch);
            if (slot >= 0) draw_glyph(canvas, slot, (int64_t)x + 9 * (int64_t)i, top, fade, mode);
        }
    }
}
