// One frame of the presentation, and the loop that repeats it.
#pragma once
#include <cstdint>

#include "player/song.h"

struct FrameTime {
    float time_s;            // seconds since the start count
    int32_t order;           // order now playing, 0..255
    int32_t row;             // row now playing, 0..255
    uint32_t whole_seconds;  // the song's play time in whole seconds
};

// The clock count and its frequency taken at the end of start-up.
extern int64_t start_count;
extern int64_t counter_frequency;
extern uint8_t exit_armed;

// Seconds since the start count, as the frame loop's 32-bit float.
float seconds_since_start(int64_t now, int64_t start, int64_t frequency);
// Whole seconds of play time: milliseconds times the single-precision 0.001, truncated.
uint32_t whole_seconds_of(uint32_t milliseconds);

// The frame's clock and the music position of the block being heard: order, row and
// play time come from one published position, never from two blocks.
FrameTime frame_time_now(float time_s, const Song* song);

// Composes one frame into previous_frame and frame_pixels: noise, scene, palette
// fold, feedback blur, copy and conversion.
void compose_frame(const FrameTime* time);
// The end rule: arms beyond row 55 of order 23 and returns 1 beyond row 55 of
// order 0 once armed.
int end_rule(int32_t order, int32_t row);

// Samples the clock and the music position, composes, presents and tests the end
// rule, forever.
[[noreturn]] void run_frame_loop();
