/*
 * Times a capture run with the platform clock and, only when standard error is a terminal, redraws
 * one status line that each carriage return overwrites. progress_start must run first: it sets the
 * start count that the estimate and progress_finish measure from, and decides once whether
 * anything is printed.
 */
#include "tools/capture/progress.h"

#include <cstdio>

#include "platform/platform.h"
#include "platform/posix/process.h"

// Turns a difference of clock counts into seconds using the platform's counts per second.
static double seconds_between(int64_t from, int64_t to) {
    return (double)(to - from) / (double)platform_clock_frequency();
}

void progress_start(Progress* progress, int64_t total_frames) {
    progress->total_frames = total_frames;
    progress->start_count = platform_clock_count();
    progress->last_count = progress->start_count;
    progress->shown = platform_is_terminal(2);
}

void progress_update(Progress* progress, int64_t index, int32_t order) {
    if (!progress->shown) return;
    int64_t now = platform_clock_count();
    if (seconds_between(progress->last_count, now) < 0.1) return;
    progress->last_count = now;
    int64_t done = index + 1;
    double elapsed = seconds_between(progress->start_count, now);
    // Time left extrapolates the mean time per frame so far: 10 of 100 frames done in 2 s gives 2
    // / 10 × 90 = 18 s. An unknown total (0) or a reached one shows 0.
    double left = progress->total_frames > done ? elapsed / (double)done * (double)(progress->total_frames - done) : 0;
    std::fprintf(stderr, "\rframe %lld/%lld  order %d  %.0f s left   ", (long long)done,
                 (long long)progress->total_frames, order, left);
    std::fflush(stderr);
}

double progress_finish(Progress* progress) {
    // Sixty spaces between carriage returns blank the status line, so later output starts on a
    // clear line.
    if (progress->shown) std::fprintf(stderr, "\r%60s\r", "");
    return seconds_between(progress->start_count, platform_clock_count());
}
