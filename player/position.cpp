/*
 * Resolves the song's order and row to a pattern and a cell. Instead of reading outside the order
 * table, pattern array or cells, it returns null or a shared all-zero cell.
 */
#include "player/position.h"

static const Cell empty_cell = {};

const Pattern* song_pattern_at(const Song* song, int32_t order) {
    // The 256 bound matches the size of the orders array, whatever song_length holds.
    if (order < 0 || order >= 256 || order >= song->song_length) return nullptr;
    int32_t number = song->orders[order];
    if (!song->patterns || number >= song->pattern_count) return nullptr;
    return &song->patterns[number];
}

int32_t song_pattern_rows(const Song* song, int32_t order) {
    const Pattern* pattern = song_pattern_at(song, order);
    return pattern ? pattern->rows : 0;
}

const Cell* song_current_cell(const Song* song, int32_t c) {
    const Pattern* pattern = song_pattern_at(song, song->order);
    if (!pattern || !pattern->cells) return &empty_cell;
    if (song->row < 0 || song->row >= pattern->rows) return &empty_cell;
    if (c < 0 || c >= song->channel_count) return &empty_cell;
    // Cells are row-major: in a 4-channel song, row 3, channel 2 is cell 3 x 4 + 2 = 14.
    return &pattern->cells[song->row * song->channel_count + c];
}
