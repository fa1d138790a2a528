// The sequencer clock: the song's walk through ticks, rows and orders.
#pragma once
#include <cstdint>

#include "player/song.h"

// One tick of the song: the row tick reads the row and plans the next one, the
// other ticks run the tick effects. The song's tick_handler; cannot fail.
void sequencer_tick(Song* song);
// Stores the tempo and recomputes tick_frames for the engine's output rate. A bpm
// below 32 counts as 32. Cannot fail.
void set_bpm(Song* song, int32_t bpm);
