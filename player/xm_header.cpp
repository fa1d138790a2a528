// The module header: counts, tempo and the order table.
#include <algorithm>

#include "player/loader.h"
#include "player/xm_reader.h"

static void count_used_patterns(Song* song, int32_t stored_patterns) {
    song->used_pattern_count = 0;
    for (int32_t i = 0; i < song->song_length; i++)
        if (song->orders[i] >= song->used_pattern_count) song->used_pattern_count = song->orders[i] + 1;
    song->pattern_count = std::max(stored_patterns, song->used_pattern_count);
}

bool xm_read_header(XmReader* reader, Song* song, int32_t* stored_patterns) {
    xm_seek_to(reader, 60);
    uint32_t header_size = xm_read_u32(reader);
    uint16_t length = xm_read_u16(reader);
    uint16_t restart = xm_read_u16(reader);
    uint16_t channels = xm_read_u16(reader);
    uint16_t patterns = xm_read_u16(reader);
    uint16_t instruments = xm_read_u16(reader);
    uint16_t flags = xm_read_u16(reader);
    uint16_t speed = xm_read_u16(reader);
    uint16_t bpm = xm_read_u16(reader);
    xm_read_bytes(reader, song->orders, sizeof song->orders);
    if (reader->failed) return false;
    // The channel table and the voices have 32 entries; order and pattern numbers are bytes.
    if (channels < 1 || channels > XM_MAX_CHANNELS) return false;
    if (length < 1 || patterns > XM_MAX_PATTERNS) return false;
    song->song_length = static_cast<int16_t>(std::min<int32_t>(length, XM_MAX_ORDERS));
    // Trackers restart from the top when the restart position lies outside the song.
    song->restart_position = static_cast<int16_t>(restart < song->song_length ? restart : 0);
    song->channel_count = static_cast<int16_t>(channels);
    // Instruments past 128 cannot be named by a cell; they are the last thing in the file.
    song->instrument_count = static_cast<int16_t>(std::min<int32_t>(instruments, XM_MAX_INSTRUMENTS));
    song->flags = static_cast<int16_t>(flags);
    song->default_speed = static_cast<int16_t>(speed);
    // The tick length divides by the tempo; keep it in the range effect F can set.
    song->default_bpm = static_cast<int16_t>(std::clamp<int32_t>(bpm, 32, 255));
    count_used_patterns(song, patterns);
    *stored_patterns = patterns;
    xm_seek_to(reader, 60 + int64_t{header_size});
    return !reader->failed;
}
