// Note periods in the song's frequency table.
#pragma once
#include <cstdint>

#include "player/song.h"

// The period of a 0-based note (relative note added) with a finetune, in the linear
// table when the song's flags say so, else in the Amiga table. Cannot fail.
int32_t note_period(const Song* song, int32_t real_note, int32_t finetune);
// The period offset that raises a note by n semitones, with the sign that the voice
// update expects for the song's table: positive for linear, negative for Amiga;
// 0 for n = 0. Cannot fail.
int32_t semitone_delta(const Song* song, int32_t real_note, int32_t n, int32_t finetune);
