// Pattern data: packed cells, and empty patterns for numbers the file does not store.
#include <cstdlib>

#include "player/loader.h"
#include "player/xm_reader.h"

static constexpr int32_t XM_EMPTY_PATTERN_ROWS = 64;
static constexpr uint8_t XM_KEY_OFF = 97;

static bool allocate_cells(Pattern* pattern, int32_t rows, int32_t channels) {
    pattern->rows = rows;
    pattern->cells = static_cast<Cell*>(std::calloc(static_cast<size_t>(rows) * channels, sizeof(Cell)));
    return pattern->cells != nullptr;
}

static void read_cell(XmReader* reader, Cell* cell) {
    uint8_t b = xm_read_u8(reader);
    if (b & 0x80) {
        // Packed: bits 0..4 say which of the five bytes follow.
        if (b & 0x01) cell->note = xm_read_u8(reader);
        if (b & 0x02) cell->instrument = xm_read_u8(reader);
        if (b & 0x04) cell->volume = xm_read_u8(reader);
        if (b & 0x08) cell->effect = xm_read_u8(reader);
        if (b & 0x10) cell->parameter = xm_read_u8(reader);
    } else {
        cell->note = b;
        cell->instrument = xm_read_u8(reader);
        cell->volume = xm_read_u8(reader);
        cell->effect = xm_read_u8(reader);
        cell->parameter = xm_read_u8(reader);
    }
    if (cell->note == XM_KEY_OFF)
        cell->note = KEY_OFF_NOTE;
    else if (cell->note > XM_KEY_OFF)
        cell->note = 0;  // no such note: read as none
    if (cell->instrument > XM_MAX_INSTRUMENTS) cell->instrument = 0;
}

static bool read_pattern(XmReader* reader, Pattern* pattern, int32_t channels) {
    xm_read_u32(reader);  // header length: 9 is assumed
    xm_read_u8(reader);   // packing type
    uint16_t rows = xm_read_u16(reader);
    uint16_t packed_size = xm_read_u16(reader);
    if (reader->failed || rows > XM_MAX_ROWS) return false;
    // A pattern of no rows has nothing to decode; play it as an empty one of the usual length.
    if (rows == 0) return allocate_cells(pattern, XM_EMPTY_PATTERN_ROWS, channels);
    if (!allocate_cells(pattern, rows, channels)) return false;
    if (packed_size == 0) return true;
    int32_t cells = rows * channels;
    for (int32_t k = 0; k < cells && !reader->failed; k++) read_cell(reader, &pattern->cells[k]);
    return !reader->failed;
}

bool xm_read_patterns(XmReader* reader, Song* song, int32_t stored_patterns) {
    song->patterns = static_cast<Pattern*>(std::calloc(song->pattern_count, sizeof(Pattern)));
    if (!song->patterns) return false;
    for (int32_t p = 0; p < stored_patterns; p++)
        if (!read_pattern(reader, &song->patterns[p], song->channel_count)) return false;
    for (int32_t p = stored_patterns; p < song->used_pattern_count; p++)
        if (!allocate_cells(&song->patterns[p], XM_EMPTY_PATTERN_ROWS, song->channel_count)) return false;
    return true;
}
