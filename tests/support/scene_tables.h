// Shared set-up for the effect and timeline tests: buffers, clouds, rotation table
// and a small font built in memory.
#pragma once
#include <cstdint>

// Ink of letter g (0 = "a") in the test font: a solid block over columns 2..8 and
// rows 2..12 of its cell, in index 100 + g so tests can tell letters apart.
constexpr uint8_t TEST_INK_BASE = 100;

// Writes the test font's strip into sheet (64,000 bytes): 27 cells with one-pixel
// lines of 191 between them; cell 26 is solid 191.
void make_test_font_sheet(uint8_t* sheet);

// Builds, once per process, everything the scenes need; then loads the test font
// into font_sheet and the glyphs, and clears the canvas.
void prepare_scene_tables();
