// The shared routines of the periodic and sliding effects: tone portamento,
// vibrato, tremolo and tremor. Used on the first tick of a row and on the later ones.
// None returns a value or can fail.
#pragma once
#include <cstdint>

#include "player/channel.h"

// Moves period toward porta_target by 4 x porta_speed without passing it.
void tone_portamento(Channel* channel);
// Sets period_delta for the vibrato at its current position; the position stays.
void vibrato(Channel* channel);
// Moves the vibrato position on by its speed, wrapping within -32..31.
void advance_vibrato(Channel* channel);
// Sets volume_delta for the tremolo, keeping volume + delta within 0..64, and moves
// the tremolo position on.
void tremolo(Channel* channel);
// Mutes the tick while the tremor counter is in the off part of its cycle, then counts.
void tremor(Channel* channel);
// Returns |sin| of a vibrato or tremolo position (-32..31) scaled to 0..255.
int32_t vibrato_sine(int32_t position);
