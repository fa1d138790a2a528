#include "player/sequencer.h"

#include "audio/engine_state.h"
#include "player/position.h"
#include "player/row.h"
#include "player/tick.h"

static constexpr int32_t LOWEST_BPM = 32;

void set_bpm(Song* song, int32_t bpm) {
    // Slower tempos are not in the format, and 0 would divide by zero.
    if (bpm < LOWEST_BPM) bpm = LOWEST_BPM;
    song->bpm = bpm;
    // The single-precision 0.4 and 0.001 are intended: with them a tick at 44,100 Hz
    // is exactly floor(110250 / bpm) frames for every tempo of the format.
    song->tick_frames = (int32_t)(1000.0 / (bpm * (double)0.4f) * output_rate * (double)0.001f);
}

// Takes the pending jump. Orders outside the order table continue at 0 and rows
// past the end of the pattern at its first row, so the row read is always inside it.
static void enter_row(Song* song) {
    if (song->next_order >= 0) song->order = song->next_order;
    if (song->order >= song->song_length || song->order >= 256) song->order = 0;
    if (song->next_row >= 0) song->row = song->next_row;
    if (song->row >= song_pattern_rows(song, song->order)) song->row = 0;
}

// Without a jump from the row, the next row follows, and after the last row of the
// pattern the next order; after the last order the song goes on at its restart position.
static void plan_next_row(Song* song) {
    if (song->next_row != -1) return;
    song->next_row = song->row + 1;
    if (song->next_row < song_pattern_rows(song, song->order)) return;
    song->next_row = 0;
    song->next_order = song->order + 1;
    if (song->next_order >= song->song_length) song->next_order = song->restart_position;
    if (song->next_order < 0 || song->next_order >= song->song_length) song->next_order = 0;
}

void sequencer_tick(Song* song) {
    if (song->tick == 0) {
        enter_row(song);
        process_row(song);
        plan_next_row(song);
    } else {
        process_tick(song);
    }
    song->tick += 1;
    if (song->tick >= song->speed) song->tick = 0;
}
