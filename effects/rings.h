// Interference rings: a 640x400 table of wavy concentric rings, three moving
// 320x200 windows of which are combined and XORed into the canvas.
#pragma once
#include <cstdint>

extern float ring_phase;  // advances with the clock, in ring frames only

// Fills ring_table (allocated by alloc_buffers) and sets ring_phase to 0.
void build_ring_table();
// Table offsets of the three windows' top-left corners for a phase.
void ring_window_offsets(float phase, int32_t offsets[3]);
// XORs the pattern at ring_phase into canvas, then sets ring_phase to time_s * 3.
void draw_rings(float time_s);
