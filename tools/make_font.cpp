// Writes the intro's font image: a 320x200 colour-mapped TGA whose top strip holds
// 27 cells of 10x15 pixels (the letters "a" to "z" and a solid block) framed by
// one-pixel grid lines, and below it a larger specimen of the alphabet for people
// who open the file.
// Usage: make_font OUT.tga   (exit status 0 on success, 1 on failure)
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/common/file_bytes.h"
#include "tools/make_font/glyphs.h"

static const int WIDTH = 320;
static const int HEIGHT = 200;
static const int CELLS = 27;
static const int CELL_WIDTH = 10;
static const int CELL_HEIGHT = 15;
static const int CELL_PITCH = 11;  // cell plus one grid line
static const int INK_LEFT = 2;     // the letter area inside a cell
static const int INK_TOP = 2;
static const uint8_t BACKGROUND = 0;
static const uint8_t INK = 119;
static const uint8_t GRID = 191;

// Grid lines around and between the cells, then the cells themselves.
static void draw_strip(std::vector<uint8_t>* pixels) {
    const int strip_right = CELLS * CELL_PITCH;  // the last vertical line
    for (int y = 0; y <= CELL_HEIGHT + 1; y++)
        for (int x = 0; x <= strip_right; x++)
            if (y == 0 || y == CELL_HEIGHT + 1 || x % CELL_PITCH == 0) (*pixels)[y * WIDTH + x] = GRID;
    for (int cell = 0; cell < CELLS; cell++)
        for (int r = 0; r < CELL_HEIGHT; r++)
            for (int c = 0; c < CELL_WIDTH; c++) {
                uint8_t value = GRID;
                if (cell < GLYPH_LETTERS) value = glyph_ink(cell, r - INK_TOP, c - INK_LEFT) ? INK : BACKGROUND;
                (*pixels)[(1 + r) * WIDTH + 1 + CELL_PITCH * cell + c] = value;
            }
}

// One line of lowercase text at twice the size, starting at (x, y).
static void draw_specimen_line(std::vector<uint8_t>* pixels, int x, int y, const char* text) {
    for (int i = 0; text[i]; i++) {
        if (text[i] < 'a' || text[i] > 'z') continue;
        for (int r = 0; r < GLYPH_ROWS * 2; r++)
            for (int c = 0; c < GLYPH_COLUMNS * 2; c++) {
                int px = x + i * 2 * (GLYPH_COLUMNS + 1) + c;
                if (px < WIDTH && glyph_ink(text[i] - 'a', r / 2, c / 2)) (*pixels)[(y + r) * WIDTH + px] = INK;
            }
    }
}

static void draw_specimen(std::vector<uint8_t>* pixels) {
    static const char* const lines[] = {"abcdefghijklm", "nopqrstuvwxyz", "sixty four k", "intro by tarvek"};
    for (int i = 0; i < 4; i++) draw_specimen_line(pixels, 16, 40 + i * 36, lines[i]);
}

// A colour map for viewing only: the intro replaces it with its own palette. Grey
// ramp, with the ink warm white and the grid a dim blue. TGA stores blue first.
static void colour_map(uint8_t* map) {
    for (int i = 0; i < 256; i++) {
        uint8_t grey = (uint8_t)(i / 2);
        uint8_t rgb[3] = {grey, grey, grey};
        if (i == INK) rgb[0] = 255, rgb[1] = 236, rgb[2] = 200;
        if (i == GRID) rgb[0] = 56, rgb[1] = 72, rgb[2] = 120;
        map[i * 3 + 0] = rgb[2];
        map[i * 3 + 1] = rgb[1];
        map[i * 3 + 2] = rgb[0];
    }
}

// Uncompressed colour-mapped TGA: no image ID, 256 map entries of 24 bits, 8 bits
// per pixel, top-left origin.
static std::vector<uint8_t> tga_file(const std::vector<uint8_t>& pixels) {
    const uint8_t header[18] = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0,
                                WIDTH & 255, WIDTH >> 8, HEIGHT & 255, HEIGHT >> 8, 8, 0x20};
    std::vector<uint8_t> file(18 + 768 + pixels.size());
    std::memcpy(file.data(), header, 18);
    colour_map(file.data() + 18);
    std::memcpy(file.data() + 18 + 768, pixels.data(), pixels.size());
    return file;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_font OUT.tga\n");
        return 1;
    }
    if (!glyphs_well_formed()) {
        std::fprintf(stderr, "make_font: a glyph line is not 7 characters of '#' and '.'\n");
        return 1;
    }
    std::vector<uint8_t> pixels(WIDTH * HEIGHT, BACKGROUND);
    draw_strip(&pixels);
    draw_specimen(&pixels);
    std::vector<uint8_t> file = tga_file(pixels);
    if (!file_bytes_write(argv[1], file)) {
        std::fprintf(stderr, "make_font: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
