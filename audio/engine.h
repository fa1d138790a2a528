// The sound device, the looping output ring, the mixing thread and the published
// music position.
#pragma once
#include <cstdint>

#include "player/song.h"

// Opens the device at rate frames per second; false unless all file hooks are
// installed, or when no device can be opened.
bool audio_open(int32_t rate);
// Stops the device at once, discarding what is queued, and closes it.
void audio_close();
// Resets the song, primes the ring and starts the device and the mixing thread; false for null.
bool song_play(Song* song);
// Ends the mixing thread and releases the rings; false for null.
bool song_stop(Song* song);

// The order, row and elapsed milliseconds of the block being heard; 0 for a null
// handle or when nothing plays.
int32_t song_get_order(const Song* song);
int32_t song_get_row(const Song* song);
uint32_t song_get_time(const Song* song);
