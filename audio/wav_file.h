// 16-bit stereo PCM WAV files, written as the frames come and sized at the end.
#pragma once
#include <cstdint>
#include <cstdio>

// A WAV's sizes are 32-bit: the most frames one file can hold.
constexpr int64_t WAV_MAX_FRAMES = (INT64_C(0xFFFFFFFF) - 36) / 4;

// The 44-byte header of a file holding frames frames at rate.
void wav_header(uint8_t* header, int64_t frames, int32_t rate);
// Creates path with a header for no frames yet; null when it cannot be written.
FILE* wav_create(const char* path);
// Appends n frames (left then right) as little-endian samples, whatever the machine's
// order. A RenderSink with the FILE* as its context; false when the write fails.
bool wav_write_frames(const int16_t* frames, int32_t n, void* file);
// Writes the final header for frames frames at rate and closes the file (null
// tolerated). False when anything failed; the file is closed either way.
bool wav_finish(FILE* file, int64_t frames, int32_t rate);
