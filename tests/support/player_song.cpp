/*
 * Builds and resets the in-memory test song. player_song_init gives each pattern its own cell
 * vector, points each Pattern at that vector's storage and names pattern i in order i, so cells
 * are filled through player_cell and the vectors must not be resized afterwards. player_start then
 * puts the song and the channel table into the state play starts from, while
 * player_song_engine_start hands a fixed song to the engine instead.
 */
#include "support/player_song.h"

#include <cstddef>

#include "audio/block_ring.h"
#include "audio/engine_state.h"
#include "audio/voice.h"
#include "player/sequencer.h"

void player_song_init(PlayerSong* p, int16_t channel_count, std::vector<int32_t> pattern_rows) {
    p->song = Song{};
    p->patterns.assign(pattern_rows.size(), Pattern{});
    p->cells.assign(pattern_rows.size(), {});
    for (size_t i = 0; i < pattern_rows.size(); i++) {
        // Cells are row-major, channel_count cells per row, which player_cell's row *
        // channel_count + channel indexing follows.
        p->cells[i].assign((size_t)pattern_rows[i] * channel_count, Cell{});
        p->patterns[i] = Pattern{pattern_rows[i], p->cells[i].data()};
        p->song.orders[i] = (uint8_t)i;
    }
    p->song.patterns = p->patterns.data();
    p->song.pattern_count = p->song.used_pattern_count = (int32_t)pattern_rows.size();
    p->song.song_length = (int16_t)pattern_rows.size();
    p->song.channel_count = channel_count;
    p->song.flags = 1;
    p->song.default_speed = 6;
    p->song.default_bpm = 125;
    p->song.initial_global_volume = 64;
    p->song.tick_handler = sequencer_tick;
    // 1008 frames: the sample's 1000 plus 8 spare frames past its end.
    p->frames.assign(1008, 0);
    p->sample = Sample{};
    p->sample.data = p->frames.data();
    p->sample.length = p->sample.loop_length = 1000;
    p->sample.volume = 48;
    p->sample.panning = 100;
    p->sample.bits = 16;
    p->sample.loop_type = LOOP_NONE;
    p->instrument = Instrument{};
    p->instrument.sample_count = 1;
    // Every slot starts at silent_sample so no slot is null; slot 0 then takes the real sample.
    for (Sample*& slot : p->instrument.samples) slot = &silent_sample;
    p->instrument.samples[0] = &p->sample;
    p->song.instruments = &p->instrument;
    p->song.instrument_count = 1;
}

bool player_song_engine_start(PlayerSong* p) {
    player_song_init(p, 2, {64, 64});
    p->song.default_bpm = 144;
    p->song.default_speed = 3;
    return engine_set_rate(44100) && engine_start_song(&p->song);
}

Cell& player_cell(PlayerSong* p, int32_t pattern, int32_t row, int32_t channel) {
    return p->cells[pattern][(size_t)row * p->song.channel_count + channel];
}

void player_start(PlayerSong* p) {
    set_output_rate(44100);
    reset_voice_table();
    Song& song = p->song;
    song.global_volume = song.initial_global_volume;
    // -1 means no pending order or row jump; a test that sets next_order after this call makes the
    // first row tick start there.
    song.next_order = song.next_row = -1;
    song.speed = song.default_speed;
    song.row = song.order = song.tick_frames_left = song.tick = song.elapsed_ms = 0;
    set_bpm(&song, song.default_bpm);
    // Each channel is linked to the voice of the same index.
    for (int32_t c = 0; c < CHANNEL_COUNT; c++) {
        channel_table[c] = Channel{};
        channel_table[c].voice = &voice_table[c];
        channel_table[c].voice_index = c;
    }
}

void player_ticks(PlayerSong* p, int32_t n) {
    for (int32_t i = 0; i < n; i++) sequencer_tick(&p->song);
}
