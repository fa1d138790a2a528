// The capture's progress line on a terminal: frames done, the music's order and the
// time left, rewritten in place at most a few times a second.
#pragma once
#include <cstdint>

struct Progress {
    int64_t total_frames;  // expected; 0 when unknown
    int64_t start_count;   // clock count at the start
    int64_t last_count;    // of the last line written
    bool shown;            // only on a terminal
};

// Starts timing; the line is shown only when standard error is a terminal.
void progress_start(Progress* progress, int64_t total_frames);
// Rewrites the line after frame index, in music order `order`, unless one was
// written less than a tenth of a second ago.
void progress_update(Progress* progress, int64_t index, int32_t order);
// Clears the line; returns the seconds since progress_start.
double progress_finish(Progress* progress);
