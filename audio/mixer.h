// The software mixer: adds the active voices into float stereo frames and turns
// those into clipped signed 16-bit stereo samples.
#pragma once
#include <cstdint>

// Adds voices 0..31 into frame_count interleaved float stereo frames (left first),
// advancing each voice by exactly those frames. Never clears the buffer; does
// nothing when frame_count is below 1.
void mix_voices(float* frames, int32_t frame_count);

// Rounds 2 x frame_count floats to the nearest integer (ties to even), clipped to
// -32768..32767, into output in order. Does nothing for a count below 1 or a null pointer.
void clip_to_16bit(int16_t* output, const float* frames, int32_t frame_count);
