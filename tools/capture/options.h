// The capture tool's command line.
#pragma once
#include <cstdint>

struct CaptureOptions {
    const char* output;  // null: the mode's default name
    int32_t fps;         // 1..CAPTURE_MAX_FPS, default 60
    int32_t scale;       // 1..MAX_SCALE; 0: the output's default
    int64_t frames;      // --frames: stop after this many; 0 = the whole intro
    int64_t frame;       // --frame: only this frame, as a PNG; -1 = a video
    bool dry_run;        // compose and mix everything, write nothing
};

constexpr int32_t MAX_SCALE = 8;

// Fills options from argv; false for anything unknown, malformed, out of range or
// contradictory.
bool parse_capture_options(int argc, char** argv, CaptureOptions* options);
// The usage line.
const char* capture_usage();
