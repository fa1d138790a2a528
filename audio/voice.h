// One mixer voice: the sample it plays, its 32.32 position and step, and its
// left and right gains with their ramp state.
#pragma once
#include <cstdint>

#include "player/song.h"

struct Voice {
    int32_t index;          // 0..255, the record's place in voice_table
    int32_t volume_copy;    // second copy of volume, written with it
    int32_t frequency;      // Hz as last computed, before the 100 Hz floor
    int32_t panning_copy;   // second copy of panning, written with it
    int32_t volume;         // 0..255
    int32_t panning;        // 0..255, 255 = all left
    uint32_t start_offset;  // frame where the next trigger starts
    Sample* sample;         // null = silent, the mixer skips the voice
    uint8_t target_left;    // gain 0..255 the left side moves toward
    uint8_t target_right;
    uint32_t position_int;   // frames
    uint32_t position_frac;  // units of 2^-32
    uint32_t step_frac;      // units of 2^-32 per output frame
    uint32_t step_int;       // frames per output frame
    int32_t direction;       // 1 = forward, anything else = backward (2 after a ping-pong turn)
    uint8_t ramp_target_left;   // target_left when the running ramp started
    uint8_t ramp_target_right;
    uint8_t current_left;       // gain reached so far, 0..255
    uint8_t current_right;
    float ramp_step_left;       // gain change per output frame (255 = 1.0)
    float ramp_step_right;
    int32_t ramp_remaining;     // output frames left in the running ramp; 0 = none
};

constexpr int32_t VOICE_COUNT = 256;
// The mixer walks only this many voices, one per song channel.
constexpr int32_t MIXED_VOICE_COUNT = 32;

extern Voice voice_table[VOICE_COUNT];

// Clears every voice, numbers it and gives it a step of 1.0. Returns nothing; cannot fail.
void reset_voice_table();
