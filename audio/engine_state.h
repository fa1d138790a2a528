// Output-rate values the mixer and the voice bridge read. The audio engine sets
// them when it opens the device; tests set them directly.
#pragma once
#include <cstdint>

extern int32_t output_rate;          // frames per second (44,100)
extern float inverse_rate;           // 1 / output_rate
extern int32_t ramp_frames;          // gain-ramp length: output_rate * 128 / 44100 (128)
extern float inverse_ramp_frames;    // 1 / ramp_frames

// Sets output_rate and the values derived from it. Returns false, changing
// nothing, for a rate below 1.
bool set_output_rate(int32_t rate);
