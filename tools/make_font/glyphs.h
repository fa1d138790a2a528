// The font's letter shapes, kept apart from the image layout that places them.
#pragma once

constexpr int GLYPH_LETTERS = 26;  // "a" to "z"
constexpr int GLYPH_ROWS = 11;     // the ink area of a cell: rows 2 to 12
constexpr int GLYPH_COLUMNS = 7;   // and columns 2 to 8

// 1 when the letter (0 = "a") has ink at row and column of its 7x11 area, else 0
// (also for positions outside it).
int glyph_ink(int letter, int row, int column);

// 1 when every line of the pixel art is exactly 7 characters of '#' and '.', else 0.
int glyphs_well_formed();
