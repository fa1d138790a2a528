// Inner loops of the mixer: one voice over a stretch of frames that crosses no
// boundary. The plain loops are the reference; the vector loops give the same
// bits and are chosen at run time.
#pragma once
#include <cstdint>

// Adds n frames of one voice at fixed gains. position is 32.32; delta is the step
// for a forward voice or its negation (mod 2^64) for a backward one. Frames up to
// data[last_frame] may be read; data[-1] must be readable. Returns the new position.
typedef uint64_t (*MixSpanFunction)(const int16_t* data, uint64_t position, uint64_t delta,
                                     double gain_left, double gain_right, float* out, uint32_t n,
                                     int64_t last_frame);

uint64_t mix_span_plain(const int16_t* data, uint64_t position, uint64_t delta, double gain_left,
                        double gain_right, float* out, uint32_t n, int64_t last_frame);
uint64_t mix_span_avx2(const int16_t* data, uint64_t position, uint64_t delta, double gain_left,
                       double gain_right, float* out, uint32_t n, int64_t last_frame);
uint64_t mix_span_avx512(const int16_t* data, uint64_t position, uint64_t delta, double gain_left,
                         double gain_right, float* out, uint32_t n, int64_t last_frame);

// Adds n frames while the gains move by their per-frame changes after each frame;
// the running gains are updated in place. Returns the new position.
uint64_t mix_span_ramp(const int16_t* data, uint64_t position, uint64_t delta, double* gain_left,
                       double* gain_right, double change_left, double change_right, float* out,
                       uint32_t n);

enum MixPath : int32_t { MIX_PATH_PLAIN = 0, MIX_PATH_AVX2 = 1, MIX_PATH_AVX512 = 2 };

// True when this CPU can run the path.
bool mix_path_supported(int32_t path);
// Makes the mixer use the path; false, changing nothing, when the CPU lacks it.
bool mix_path_select(int32_t path);
// The best path this CPU supports.
int32_t mix_path_best();

// The loop the mixer uses now; starts as the best supported one.
extern MixSpanFunction mix_span;
