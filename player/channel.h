// Per-track playback state, the update flags that tell the voice bridge what
// changed, and the rule that gives a channel its instrument and sample.
#pragma once
#include <cstdint>

#include "audio/voice.h"
#include "player/song.h"

enum : uint8_t {
    UPDATE_FREQUENCY = 0x01,
    UPDATE_VOLUME = 0x02,
    UPDATE_PANNING = 0x04,
    UPDATE_TRIGGER = 0x08,  // start the sample
    UPDATE_STOP = 0x20,     // silence the voice
};

struct Channel {
    uint8_t note;          // 0-based note of the last note given, 0..95
    uint8_t update_flags;  // UPDATE_*, cleared at the start of every tick
    Voice* voice;
    int32_t voice_index;
    int32_t period;        // linear or Amiga units
    int32_t volume;        // 0..64
    int32_t panning;       // 0..255, 128 = centre
    int32_t volume_delta;  // this tick only (tremolo, tremor)
    int32_t period_delta;  // this tick only (arpeggio, vibrato, auto-vibrato)
    int32_t vol_env_tick;  // ticks
    int32_t vol_env_point; // index of the point awaited next
    int32_t vol_env_value; // 16.16
    int32_t vol_env_out;   // 0..64
    int32_t vol_env_step;  // 16.16 per tick
    uint8_t vol_env_done;
    int32_t pan_env_tick;
    int32_t pan_env_point;
    int32_t pan_env_value;
    int32_t pan_env_out;   // 0..64, 32 = centre
    int32_t pan_env_step;
    uint8_t pan_env_done;
    int32_t fadeout_volume;       // 65536 down to 0 after key-off
    int32_t autovib_position;     // 0..255
    int32_t autovib_sweep_count;  // ticks of sweep elapsed
    uint8_t key_off;
    uint8_t instrument;    // 0-based
    uint8_t real_note;     // relative note + cell note - 1, 8-bit arithmetic
    int32_t note_period;   // period of the last note given
    uint8_t last_effect;   // effect number of the previous row
    int32_t sample_offset; // effect 9
    uint8_t porta_down_speed;  // effect 2
    uint8_t porta_up_speed;    // effect 1
    uint8_t xfine_down_speed;  // y of X2y
    uint8_t xfine_up_speed;    // y of X1y
    uint8_t volume_slide;      // effects 5, 6 and A
    uint8_t panning_slide;     // effect P
    uint8_t retrig_volume;     // x of Rxy
    uint8_t retrig_interval;   // y of Rxy
    int32_t porta_target;      // period tone portamento slides toward
    uint8_t porta_speed;
    int8_t vibrato_position;   // -32..31
    uint8_t vibrato_speed;
    uint8_t vibrato_depth;
    int8_t tremolo_position;   // -32..31
    uint8_t tremolo_speed;
    uint8_t tremolo_depth;
    uint8_t tremor_count;
    uint8_t tremor_on;         // audible ticks of a cycle (x + 1)
    uint8_t tremor_off;        // muted ticks of a cycle (y + 1)
};

constexpr int32_t CHANNEL_COUNT = 32;
extern Channel channel_table[CHANNEL_COUNT];

// Shared stand-ins for an instrument number out of range and a note mapped to no
// sample; the module loader defines them.
extern Sample silent_sample;
extern Instrument silent_instrument;

// Returns the channel's instrument, or &silent_instrument when its number is at or
// beyond the song's instrument_count. Never null.
const Instrument* channel_instrument(const Song* song, const Channel* channel);
// Returns the sample the channel's instrument maps its note to, or &silent_sample
// when the instrument is out of range or the slot is 16 or more. Never null.
Sample* channel_sample(const Song* song, const Channel* channel);
