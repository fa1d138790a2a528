// The conversion of finished blocks to 16 bits with the CPU's vector units: the same
// values as clip_to_16bit, several samples per instruction.
#pragma once
#include <cstdint>

// Rounds 2 x frame_count floats to the nearest integer (ties to even), clipped to
// -32768..32767, NaN giving 0, into output in order: bit for bit clip_to_16bit.
// Does nothing for a count below 1 or a null pointer.
void clip_block_to_16bit(int16_t* output, const float* frames, int32_t frame_count);
