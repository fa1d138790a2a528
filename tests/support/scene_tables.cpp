/*
 * Prepares shared effect state for the scene tests: buffers, clouds and rotation tables are built
 * once per process behind a static flag, while every call rewrites the test font into font_sheet,
 * extracts the glyphs again and clears the canvas, so each test starts from the same picture.
 */
#include "support/scene_tables.h"

#include <cstring>

#include "driver/timeline.h"
#include "effects/canvas.h"
#include "effects/font.h"
#include "effects/rotation.h"

void make_test_font_sheet(uint8_t* sheet) {
    std::memset(sheet, 0, CANVAS_SIZE);
    // Lines of 191 on rows 0 and 16 and on every 11th column up to 297 frame 27 cells of 10 × 15
    // pixels.
    for (int32_t y = 0; y <= 16; y++)
        for (int32_t x = 0; x <= 11 * 27; x++)
            if (y == 0 || y == 16 || x % 11 == 0) sheet[y * CANVAS_WIDTH + x] = 191;
    for (int32_t g = 0; g < 27; g++) {
        for (int32_t r = 0; r < 15; r++) {
            for (int32_t c = 0; c < 10; c++) {
                bool ink = c >= 2 && c <= 8 && r >= 2 && r <= 12;
                // Cell g starts at column 1 + 11 × g; its ink block takes 100 + g, so letter 3 is
                // inked in 103, and cell 26 is filled with 191 instead.
                uint8_t value = g == 26 ? 191 : ink ? (uint8_t)(TEST_INK_BASE + g) : 0;
                sheet[(1 + r) * CANVAS_WIDTH + 1 + 11 * g + c] = value;
            }
        }
    }
}

void prepare_scene_tables() {
    static bool built = false;
    if (!built) {
        if (!canvas) alloc_buffers();
        build_scene_clouds();
        init_rotation_tables();
        built = true;
    }
    make_test_font_sheet(font_sheet);
    extract_glyphs();
    std::memset(canvas, 0, CANVAS_SIZE);
}
