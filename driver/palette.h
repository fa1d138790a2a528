// The generated five-segment palette, its saved and inverted copies, and the
// per-frame fold toward the inverse.
#pragma once
#include <cstdint>

extern int32_t fade_level;  // persists between frames
extern uint8_t fade_latch;  // once set, never cleared

// Fills current_palette, saved_palette and inverted_palette.
void build_palettes();
// Recomputes current_palette for an order above 4 and a row.
void apply_palette_fade(int32_t order, int32_t row);
