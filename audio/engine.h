// The sound device, the looping output ring, the mixing thread and the published
// music position.
#pragma once
#include <cstdint>

#include "player/song.h"

// The song's place at the end of one block. Aligned to its 8-byte size so every
// compiler reads and writes it as one machine word.
struct alignas(8) MusicPosition {
    uint8_t order;
    uint8_t row;
    uint32_t elapsed_ms;
};

// Opens the device at rate frames per second; false unless all file hooks are
// installed, or when no device can be opened.
bool audio_open(int32_t rate);
// Stops the device at once, discarding what is queued, and closes it.
void audio_close();
// Stops the song playing, if any; then resets song, primes the ring and starts the
// device and the mixing thread. False for null, without a device, or when memory runs out.
bool song_play(Song* song);
// When song is the one playing: ends the mixing thread and releases the rings. Any
// other song is left alone. False for null.
bool song_stop(Song* song);

// The order, row and elapsed milliseconds at the end of the block being heard, all of
// the same block; all 0 for a null handle or when nothing plays.
MusicPosition song_get_position(const Song* song);
// Its fields one at a time; two calls in a row may answer for two blocks.
int32_t song_get_order(const Song* song);
int32_t song_get_row(const Song* song);
uint32_t song_get_time(const Song* song);
