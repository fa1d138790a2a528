// The volume column of a cell: volume, vibrato, panning and tone-portamento commands.
#pragma once
#include <cstdint>

#include "player/channel.h"

// First-tick part of a non-zero volume-column byte v. Returns nothing; cannot fail.
void volume_column(Channel* channel, uint8_t v);
// Later-tick part of volume-column byte v: the slides, vibrato and tone portamento
// that repeat. Returns nothing; cannot fail.
void volume_column_tick(Channel* channel, uint8_t v);
