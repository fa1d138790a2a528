// The first tick of a row: cells become channel state.
#pragma once

#include "player/channel.h"
#include "player/song.h"

// Reads the current row for every channel (at most CHANNEL_COUNT) and runs its
// first tick, ending each channel in update_voice. Clears and may set the song's
// next_row and next_order. Cannot fail.
void process_row(Song* song);
// Channel defaults when a cell names an instrument: the sample's volume and panning,
// envelopes from their start, no key-off, full fadeout. Cannot fail.
void reset_channel(Channel* channel, const Sample* sample);
