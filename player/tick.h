// The later ticks of a row: the running commands of the current row go on.
#pragma once

#include "player/song.h"

// Runs one later tick for every channel (at most CHANNEL_COUNT): envelopes, fadeout,
// volume-column and effect slides, auto-vibrato, then update_voice. Cannot fail.
void process_tick(Song* song);
