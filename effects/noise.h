// The noise field that starts every frame: a fixed table of low palette indices
// read from a cursor that carries over from frame to frame.
#pragma once
#include <cstdint>

constexpr int32_t NOISE_TABLE_SIZE = 16277;

extern int32_t noise_table[NOISE_TABLE_SIZE];  // each 0..95
extern int32_t noise_cursor;                   // 0..NOISE_TABLE_SIZE-1

// Fills the table from the unseeded rand(), modulo 96, and resets the cursor.
void build_noise_table();
// Overwrites all of canvas with table entries from the cursor on, wrapping at the end.
void fill_noise();
