/*
 * Tests for cutting glyphs out of the font sheet, placing text with draw_text, and reading a font
 * file. extract_glyphs copies each 10x15 cell of font_sheet into glyph_table, where pixel p of
 * slot s sits at p * GLYPH_SLOTS + s. The Font fixture prepares the scene tables before each test
 * and extracts the glyphs again afterwards, so a probe glyph written into slot "z" does not carry
 * over to the next test. Positions are checked through box_of, which finds the bounding box of one
 * pixel value on the canvas. FontFile writes temporary files of chosen sizes to test
 * read_font_sheet.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "effects/canvas.h"
#include "effects/font.h"
#include "support/scene_tables.h"

namespace {

struct Box {
    int32_t x0, y0, x1, y1;  // inclusive; x0 = -1 when nothing was found
};

// The bounding box of the canvas pixels holding value.
Box box_of(const uint8_t* image, uint8_t value) {
    // All -1 means no pixel found; the first matching pixel seeds all four edges.
    Box b{-1, -1, -1, -1};
    for (int32_t y = 0; y < CANVAS_HEIGHT; y++) {
        for (int32_t x = 0; x < CANVAS_WIDTH; x++) {
            if (image[y * CANVAS_WIDTH + x] != value) continue;
            if (b.x0 < 0) b = Box{x, y, x, y};
            b.x0 = std::min(b.x0, x);
            b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y);
            b.y1 = std::max(b.y1, y);
        }
    }
    return b;
}

int32_t count_nonzero(const uint8_t* image) {
    int32_t n = 0;
    for (int32_t i = 0; i < CANVAS_SIZE; i++) n += image[i] != 0;
    return n;
}

class Font : public ::testing::Test {
protected:
    void SetUp() override { prepare_scene_tables(); }
    void TearDown() override { extract_glyphs(); }  // undo any probe glyph

    // Makes "z" a glyph of one ink pixel at column c, row r.
    static void probe_glyph(int32_t c, int32_t r) {
        // Every pixel of slot "z" is cleared first, so the single 77 is the only ink the glyph can
        // draw.
        const int32_t slot = 'z' - 'a';
        for (int32_t p = 0; p < GLYPH_WIDTH * GLYPH_HEIGHT; p++) glyph_table[p * GLYPH_SLOTS + slot] = 0;
        glyph_table[(r * GLYPH_WIDTH + c) * GLYPH_SLOTS + slot] = 77;
    }
};

TEST_F(Font, ExtractGlyphsInterleavesCellsAndBlanksTheSpace) {
    std::memset(glyph_table, 0xAA, sizeof(glyph_table));
    // glyph_table was filled with 0xAA first, so any entry extract_glyphs does not write shows up
    // as a mismatch.
    extract_glyphs();
    // Cell g starts at column 1 + 11 * g and row 1 of the 320-wide sheet, which skips the grid
    // lines around it; its pixel at row r, column c goes to entry (r * 10 + c) * 30 + g.
    for (int32_t g = 0; g < 27; g++)
        for (int32_t r = 0; r < 15; r++)
            for (int32_t c = 0; c < 10; c++)
                ASSERT_EQ(glyph_table[(r * 10 + c) * 30 + g], font_sheet[(1 + r) * 320 + 1 + 11 * g + c])
                    << g << " " << r << " " << c;
    // The space slot is all zero, so a space draws nothing.
    for (int32_t p = 0; p < 150; p++) EXPECT_EQ(glyph_table[p * 30 + GLYPH_SPACE], 0) << p;
    EXPECT_EQ(glyph_table[(2 * 10 + 2) * 30 + 0], TEST_INK_BASE);  // "a", row 2, column 2
}

// Where a single glyph pixel lands for a fade and a mode.
TEST_F(Font, GlyphPixelLandings) {
    struct Case {
        int32_t fade, mode, x, y, c, r, expected_x, expected_y;
    };
    const Case cases[] = {
        // fade 255, mode 1: rows 0 and 1 share the top, then each row one up
        {255, 1, 0, 0, 0, 0, 0, 0},
        {255, 1, 0, 0, 0, 1, 0, 0},
        {255, 1, 0, 0, 9, 2, 9, 1},
        {255, 1, 0, 0, 2, 12, 2, 11},
        {255, 1, 0, 0, 0, 14, 0, 13},
        // fade 255, mode 0: columns 1 and up land one to the left, 0 stays
        {255, 0, 0, 0, 0, 5, 0, 4},
        {255, 0, 0, 0, 1, 5, 0, 4},
        {255, 0, 160, 40, 2, 2, 161, 41},
        {255, 0, 310, 40, 9, 2, 318, 41},
        // fade 128: rows 0..14 land on offsets 0 0 1 1 2 2 3 3 4 4 5 5 6 6 7
        {128, 1, 0, 50, 0, 0, 0, 50},
        {128, 1, 0, 50, 0, 1, 0, 50},
        {128, 1, 0, 50, 0, 2, 0, 51},
        {128, 1, 0, 50, 0, 3, 0, 51},
        {128, 1, 0, 50, 0, 9, 0, 54},
        {128, 1, 0, 50, 0, 13, 0, 56},
        {128, 1, 0, 50, 0, 14, 0, 57},
        {128, 0, 160, 40, 2, 2, 81, 41},  // 162 * 0.50176
        {128, 0, 160, 40, 8, 12, 84, 46},
        // fade 1: everything on the line top; mode 0 collapses columns 0..255 to 0
        {1, 1, 30, 20, 4, 14, 34, 20},
        {1, 0, 246, 20, 9, 14, 0, 20},  // column 255
        {1, 0, 247, 20, 9, 14, 1, 20},  // column 256
    };
    // Each case draws one "z" on one line and expects exactly one pixel, so no source pixel may be
    // drawn twice or dropped.
    for (const Case& k : cases) {
        probe_glyph(k.c, k.r);
        std::memset(canvas, 0, CANVAS_SIZE);
        draw_text(canvas, k.x, k.y, "z", 1, 1, k.fade, k.mode);
        Box b = box_of(canvas, 77);
        EXPECT_EQ(b.x0, k.expected_x) << "fade " << k.fade << " mode " << k.mode << " c " << k.c << " r " << k.r;
        EXPECT_EQ(b.y0, k.expected_y) << "fade " << k.fade << " mode " << k.mode << " c " << k.c << " r " << k.r;
        EXPECT_EQ(count_nonzero(canvas), 1);
    }
}

// The ink of "a" fills columns 2 to 8 and rows 2 to 12 of its cell; at fade 255, mode 1 rows move
// one up, which gives the box (2,1)-(8,11).
TEST_F(Font, LettersLandInTheirCells) {
    struct Case {
        const char* text;
        int32_t x, y, chars, lines, fade, mode;
        char letter;
        Box expected;
    };
    const Case cases[] = {
        {"a", 0, 0, 1, 1, 255, 1, 'a', {2, 1, 8, 11}},
        {"a", 160, 40, 1, 1, 255, 0, 'a', {161, 41, 167, 51}},
        {"ab", 0, 0, 2, 1, 255, 1, 'b', {11, 1, 17, 11}},  // the advance is 9
        // two lines of 14: the second line starts 14 below and takes characters 15..28
        {"a             b             c", 0, 0, 14, 2, 255, 1, 'b', {2, 15, 8, 25}},
        {"a             b             c", 0, 0, 14, 2, 255, 1, 'c', {-1, -1, -1, -1}},
        {"  c", 0, 100, 3, 1, 128, 1, 'c', {20, 101, 26, 106}},
    };
    for (const Case& k : cases) {
        std::memset(canvas, 0, CANVAS_SIZE);
        draw_text(canvas, k.x, k.y, k.text, k.chars, k.lines, k.fade, k.mode);
        // Each letter's ink is TEST_INK_BASE plus its index in the alphabet, so each letter can be
        // found on its own even when several are drawn.
        Box b = box_of(canvas, (uint8_t)(TEST_INK_BASE + (k.letter - 'a')));
        EXPECT_EQ(b.x0, k.expected.x0) << k.text << " " << k.letter;
        EXPECT_EQ(b.y0, k.expected.y0) << k.text << " " << k.letter;
        EXPECT_EQ(b.x1, k.expected.x1) << k.text << " " << k.letter;
        EXPECT_EQ(b.y1, k.expected.y1) << k.text << " " << k.letter;
    }
}

TEST_F(Font, ZeroPixelsAreTransparentAndEmptyCallsDrawNothing) {
    struct Case {
        const char* text;
        int32_t chars, lines, expected_ink;
    };
    const Case cases[] = {
        {"a", 1, 1, 77},   // 7 x 11 ink pixels at fade 255, mode 1
        {"    ", 4, 1, 0}, // spaces
        {"a", 1, 0, 0},    // no lines
        {"a", 0, 1, 0},    // no characters per line
        {"a", -3, 2, 0},
    };
    for (const Case& k : cases) {
        // A background of 7 shows transparency: if ink plus untouched pixels equals the canvas
        // size, zero glyph pixels drew nothing.
        std::memset(canvas, 7, CANVAS_SIZE);
        draw_text(canvas, 10, 10, k.text, k.chars, k.lines, 255, 1);
        int32_t ink = 0, background = 0;
        for (int32_t i = 0; i < CANVAS_SIZE; i++) {
            ink += canvas[i] == TEST_INK_BASE;
            background += canvas[i] == 7;
        }
        EXPECT_EQ(ink, k.expected_ink) << k.text;
        EXPECT_EQ(ink + background, CANVAS_SIZE) << k.text;
    }
}

// Whatever the position, fade or characters, nothing lands outside the canvas.
TEST_F(Font, ClipsToTheCanvas) {
    struct Case {
        const char* text;
        int32_t x, y, chars, lines, fade, mode;
    };
    const Case cases[] = {
        {"abc", -12, -8, 3, 1, 255, 1},
        {"abc", 300, 190, 3, 1, 255, 1},
        {"abc", 2147483640, 2147483640, 3, 1, 255, 0},
        {"abc", -2147483647, -2147483647, 3, 3, 255, 1},
        {"abc", 100, 100, 3, 1, 100000, 0},
        {"abc", 100, 100, 3, 1, -255, 0},
        {"abc", 100, 100, 3, 1, 2147483647, 1},
        {"ABC 123 ~\x7f\x80\xff", 0, 0, 16, 1, 255, 1},  // outside the font
        {"abc", 0, 0, 1000, 1000000, 255, 1},             // stops at the end of the text
    };
    // Guard bands of 4096 bytes of 0x5A on each side catch any write before or after the canvas.
    std::vector<uint8_t> guarded(CANVAS_SIZE + 2 * 4096, 0x5A);
    uint8_t* inside = guarded.data() + 4096;
    for (const Case& k : cases) {
        std::memset(inside, 0, CANVAS_SIZE);
        draw_text(inside, k.x, k.y, k.text, k.chars, k.lines, k.fade, k.mode);
        for (int32_t i = 0; i < 4096; i++) {
            ASSERT_EQ(guarded[i], 0x5A) << k.x << "," << k.y;
            ASSERT_EQ(guarded[4096 + CANVAS_SIZE + i], 0x5A) << k.x << "," << k.y;
        }
    }
    // Upper case, digits, "~" and bytes from 0x80 lie outside the font and draw no pixels.
    std::memset(inside, 0, CANVAS_SIZE);
    draw_text(inside, 0, 0, "A1~\x80", 4, 1, 255, 1);
    EXPECT_EQ(count_nonzero(inside), 0);
}

class FontFile : public ::testing::Test {
protected:
    std::string path;
    // mkstemp creates a unique empty file that each test overwrites, and TearDown removes it.
    void SetUp() override {
        char name[] = "/tmp/font_test_XXXXXX";
        int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path = name;
    }
    void TearDown() override { std::remove(path.c_str()); }
    void write_file(size_t size) {
        std::vector<uint8_t> bytes(size);
        // Byte i holds i * 7 + 3 (mod 256), so the expected value at any file offset can be
        // computed.
        for (size_t i = 0; i < size; i++) bytes[i] = (uint8_t)(i * 7 + 3);
        FILE* f = std::fopen(path.c_str(), "wb");
        // A size of 0 leaves an empty file.
        if (size > 0) std::fwrite(bytes.data(), 1, size, f);
        std::fclose(f);
    }
};

TEST_F(FontFile, ReadsColourMapAndPixelsAfterTheHeader) {
    write_file(FONT_FILE_SIZE);
    std::vector<uint8_t> pixels(CANVAS_SIZE);
    Palette palette;
    ASSERT_EQ(read_font_sheet(path.c_str(), pixels.data(), &palette), 1);
    // The colour map begins after the 18-byte header, and its 256 three-byte entries end at offset
    // 785; pixels start at 786 and run to the last byte of the file.
    EXPECT_EQ(palette.entries[0].red, (uint8_t)(18 * 7 + 3));
    EXPECT_EQ(palette.entries[255].blue, (uint8_t)(785 * 7 + 3));
    EXPECT_EQ(pixels[0], (uint8_t)(786 * 7 + 3));
    EXPECT_EQ(pixels[CANVAS_SIZE - 1], (uint8_t)((FONT_FILE_SIZE - 1) * 7 + 3));
}

TEST_F(FontFile, RefusesShortOrMissingFiles) {
    std::vector<uint8_t> pixels(CANVAS_SIZE);
    Palette palette;
    // Empty, partial and one-byte-short files are all refused with 0, as is a path that does not
    // exist.
    for (size_t size : {(size_t)0, (size_t)500, (size_t)FONT_FILE_SIZE - 1}) {
        write_file(size);
        EXPECT_EQ(read_font_sheet(path.c_str(), pixels.data(), &palette), 0) << size;
    }
    EXPECT_EQ(read_font_sheet("/nonexistent/font.tga", pixels.data(), &palette), 0);
}

}  // namespace
