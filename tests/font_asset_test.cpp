// The embedded font image, read back: the TGA layout the font reader skips over and
// the glyph strip that the glyph cutter takes its 27 cells from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/platform.h"

namespace {

const uint32_t PIXELS = 18 + 768;  // header and colour map come first

struct FontImage {
    const unsigned char* bytes = nullptr;
    uint32_t size = 0;
    uint8_t pixel(int x, int y) const { return bytes[PIXELS + y * 320 + x]; }
};

FontImage font_image() {
    FontImage image;
    EXPECT_EQ(platform_find_resource("TGA_IMAGE", &image.bytes, &image.size), 1);
    return image;
}

// The cell's 10x15 pixels as text, for comparing letters.
std::string cell_pixels(const FontImage& image, int g) {
    std::string out;
    for (int r = 0; r < 15; r++)
        for (int c = 0; c < 10; c++) out += (char)image.pixel(1 + 11 * g + c, 1 + r);
    return out;
}

}  // namespace

TEST(FontAsset, HeaderDescribesAColourMapped320x200Image) {
    FontImage image = font_image();
    ASSERT_EQ(image.size, 64786u);
    struct Case { const char* field; int offset; int value; };
    const Case cases[] = {
        {"image ID length", 0, 0}, {"colour map present", 1, 1}, {"uncompressed colour-mapped", 2, 1},
        {"first map entry", 3, 0}, {"first map entry high", 4, 0}, {"map length low", 5, 0},
        {"map length high (256)", 6, 1}, {"map entry bits", 7, 24}, {"width low", 12, 320 & 255},
        {"width high", 13, 320 >> 8}, {"height low", 14, 200}, {"height high", 15, 0},
        {"bits per pixel", 16, 8}, {"top-left origin", 17, 0x20},
    };
    for (const Case& c : cases) EXPECT_EQ(image.bytes[c.offset], c.value) << c.field;
}

TEST(FontAsset, GridLinesFrameEveryCell) {
    FontImage image = font_image();
    ASSERT_EQ(image.size, 64786u);
    for (int x = 0; x <= 27 * 11; x++) {
        EXPECT_EQ(image.pixel(x, 0), 191) << "top line at x " << x;
        EXPECT_EQ(image.pixel(x, 16), 191) << "bottom line at x " << x;
    }
    for (int g = 0; g <= 27; g++)
        for (int y = 0; y <= 16; y++) EXPECT_EQ(image.pixel(11 * g, y), 191) << "line left of cell " << g << " y " << y;
}

// Ink 119 on background 0, and only within columns 2-8 and rows 2-12, so that
// neighbouring characters (9 pixels apart) and lines (14 apart) never collide.
TEST(FontAsset, LettersKeepTheirInkInsideTheLetterArea) {
    FontImage image = font_image();
    ASSERT_EQ(image.size, 64786u);
    for (int g = 0; g < 26; g++) {
        int ink = 0;
        for (int r = 0; r < 15; r++)
            for (int c = 0; c < 10; c++) {
                uint8_t p = image.pixel(1 + 11 * g + c, 1 + r);
                bool inside = c >= 2 && c <= 8 && r >= 2 && r <= 12;
                EXPECT_TRUE(p == 0 || (p == 119 && inside)) << "letter " << (char)('a' + g) << " at " << c << "," << r;
                ink += p == 119;
            }
        EXPECT_GT(ink, 8) << "letter " << (char)('a' + g) << " is nearly empty";
    }
}

TEST(FontAsset, LettersDifferAndTheLastCellIsSolid) {
    FontImage image = font_image();
    ASSERT_EQ(image.size, 64786u);
    std::set<std::string> letters;
    for (int g = 0; g < 26; g++) letters.insert(cell_pixels(image, g));
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_EQ(cell_pixels(image, 26), std::string(150, (char)191));
}
