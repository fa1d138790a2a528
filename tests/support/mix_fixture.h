// Samples laid out as the loader stores them, and voices set up to play them.
#pragma once
#include <cstdint>
#include <vector>

#include "audio/voice.h"
#include "player/song.h"

// A sample with one guard frame before its data and exactly 8 spare frames after,
// the loop fix-up written as the loader writes it. Keep it alive while voices use it.
struct TestSample {
    std::vector<int16_t> storage;
    Sample sample;
};

TestSample make_test_sample(const std::vector<int16_t>& frames, uint8_t loop_type = LOOP_NONE,
                            uint32_t loop_start = 0, uint32_t loop_length = 0);

// Resets the voice table and rate, then starts voice 0 on the sample at position
// and step (both 32.32), going forward, with both gains settled at gain.
Voice* start_test_voice(TestSample* s, uint64_t position, uint64_t step, uint8_t gain = 255);

uint64_t position_of(const Voice* v);
constexpr uint64_t fixed(double frames) { return static_cast<uint64_t>(frames * 4294967296.0); }
