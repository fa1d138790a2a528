// Volume and panning envelopes, the fadeout after key-off, and auto-vibrato: the
// per-tick shaping an instrument gives its notes.
#pragma once
#include <cstdint>

#include "player/channel.h"
#include "player/song.h"

// Where one envelope's state lives in a channel.
struct EnvelopeCursor {
    int32_t* tick;
    int32_t* point;
    int32_t* value;  // 16.16
    int32_t* out;
    int32_t* step;   // 16.16 per tick
    uint8_t* done;
};

// One envelope's definition in an instrument.
struct EnvelopeShape {
    const EnvelopePoint* points;
    uint8_t count;
    uint8_t sustain;
    uint8_t loop_start;
    uint8_t loop_end;
    uint8_t type;  // bit 0 on, bit 1 sustain, bit 2 loop
};

enum : uint8_t { ENVELOPE_ON = 1, ENVELOPE_SUSTAIN = 2, ENVELOPE_LOOP = 4 };

// Return the state fields of the channel's volume or panning envelope. Cannot fail.
EnvelopeCursor volume_envelope_cursor(Channel* channel);
EnvelopeCursor panning_envelope_cursor(Channel* channel);
// Return the instrument's volume or panning envelope definition. Cannot fail.
EnvelopeShape volume_envelope_shape(const Instrument* instrument);
EnvelopeShape panning_envelope_shape(const Instrument* instrument);

// Advances one envelope by one tick and sets update_bit in the channel's flags.
// Callers run it only while the envelope is on and not done. Point counts above
// the 20 stored points and a loop start beyond the points are ignored rather than
// read. Returns nothing.
void envelope_step(Channel* channel, const EnvelopeCursor* cursor, const EnvelopeShape* shape,
                   uint8_t update_bit);

// After key-off lowers fadeout_volume by the instrument's fadeout, not below 0, and
// sets UPDATE_VOLUME; does nothing before key-off. Returns nothing.
void fadeout_step(Channel* channel, const Instrument* instrument);

// One tick of both envelopes (each when on and not done) followed by the fadeout.
// Returns nothing.
void envelopes_tick(Channel* channel, const Instrument* instrument);

// One tick of auto-vibrato: adds to period_delta, advances position and sweep, and
// sets UPDATE_FREQUENCY. Types above 3 count as type 0. Returns nothing.
void auto_vibrato(Channel* channel, const Instrument* instrument);
