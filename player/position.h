// Where the song is: the pattern and cell that its order and row name.
#pragma once
#include <cstdint>

#include "player/song.h"

// The pattern that entry order of the order table names; null when order lies
// outside the order table or the entry names no loaded pattern.
const Pattern* song_pattern_at(const Song* song, int32_t order);
// Rows of that pattern; 0 when there is none.
int32_t song_pattern_rows(const Song* song, int32_t order);
// The cell of channel c in the current row; an empty cell whenever the order, row
// or channel lies outside the song's data.
const Cell* song_current_cell(const Song* song, int32_t c);
