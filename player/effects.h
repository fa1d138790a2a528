// The effect column: one handler per effect number for the first tick of a row and
// one for the later ticks, dispatched through two tables.
#pragma once
#include <cstdint>

#include "player/channel.h"
#include "player/song.h"

enum : uint8_t {
    EFFECT_TONE_PORTAMENTO = 3,
    EFFECT_TONE_PORTAMENTO_VOLUME_SLIDE = 5,
    EFFECT_TREMOLO = 7,
    EFFECT_KEY_OFF = 20,
};

// What a handler works on: one channel in the current row.
struct EffectContext {
    Song* song;
    Channel* channel;
    const Instrument* instrument;  // the channel's instrument, never null
    Sample* sample;                // the channel's sample, never null
    uint8_t parameter;
    bool jump_seen;  // an earlier channel of this row had a position jump (B)
};

// Runs the first-tick part of effect; numbers without one, and numbers past the
// table, do nothing. Returns nothing; cannot fail.
void run_row_effect(EffectContext* context, uint8_t effect);
// Runs the later-tick part of effect, likewise. Returns nothing; cannot fail.
void run_tick_effect(EffectContext* context, uint8_t effect);
