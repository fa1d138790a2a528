// A sound device that exists only as a count of frames played: the song is mixed,
// scheduled and reported exactly as with the real device, but time moves only when
// the caller says so. For captures that must come out the same on every run.
#pragma once
#include <cstdint>

#include "audio/offline_render.h"
#include "player/song.h"

// Resets song, primes the whole ring at rate and puts the virtual device at frame 0.
// False for a null song, a refused rate, memory running out, or while a song plays on
// the sound device (which is left playing).
bool virtual_device_play(Song* song, int32_t rate);
// Moves the device on to frame `frame` (counted from play start; earlier frames are
// ignored), handing each stretch of frames it plays to sink (may be null) and
// refilling every block it finishes, as a mixing thread that never falls behind
// would. The position queries then answer for the block being heard. False when no
// song plays on it, while a song plays on the sound device, or when the sink stops.
bool virtual_device_advance(uint64_t frame, RenderSink sink, void* context);
// Releases the rings and forgets the song; tolerates nothing playing. Leaves a song
// playing on the sound device alone.
void virtual_device_stop();
