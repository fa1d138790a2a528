// The bridge from a channel's state to its mixer voice, and the Amiga period table.
#pragma once
#include <cstdint>

#include "player/channel.h"
#include "player/song.h"

// Applies the channel's update flags to its voice in the order trigger, volume,
// panning, frequency, stop. sample is what the channel's instrument gives for its
// note (silent_sample when none). Clears UPDATE_FREQUENCY when period + delta is 0.
// Returns nothing; cannot fail.
void update_voice(Channel* channel, Sample* sample, const Song* song);

// Returns the Amiga period of note (0-based, 48 = C-4, relative note already added)
// with finetune -128..127. Cannot fail.
int32_t amiga_period(int32_t note, int32_t finetune);
