/*
 * Holds the per-frame steps that the live loop and the capture share: the time conversion,
 * sampling the position, composing and the end rule.
 */
#include "driver/frame.h"

#include <cstring>

#include "audio/engine.h"
#include "driver/palette.h"
#include "driver/timeline.h"
#include "effects/canvas.h"
#include "effects/noise.h"

int64_t start_count;
int64_t counter_frequency;
uint8_t exit_armed;

float seconds_since_start(int64_t now, int64_t start, int64_t frequency) {
    // 1.5e9 counts at frequency 1e9 gives 1.5 seconds.
    return (float)((double)(now - start) / (double)frequency);
}

uint32_t whole_seconds_of(uint32_t milliseconds) {
    // The constant is single precision on purpose; the product is taken in double.
    return (uint32_t)((double)milliseconds * (double)0.001f);
}

FrameTime frame_time_now(float time_s, const Song* song) {
    MusicPosition heard = song_get_position(song);
    FrameTime time;
    time.time_s = time_s;
    time.order = heard.order;
    time.row = heard.row;
    time.whole_seconds = whole_seconds_of(heard.elapsed_ms);
    return time;
}

void compose_frame(const FrameTime* time) {
    fill_noise();
    run_timeline(time);
    if (time->order > 4) apply_palette_fade(time->order, time->row);
    // Orders 18 and 19 blur four times, all other orders twice.
    int passes = (time->order == 18 || time->order == 19) ? 4 : 2;
    for (int pass = 0; pass < passes; pass++) blur_with(canvas, previous_frame);
    // The copy comes after blurring, so the next frame's blur reads this frame's result.
    std::memcpy(previous_frame, canvas, CANVAS_SIZE);
    palette_to_truecolor(previous_frame, current_palette, frame_pixels);
}

int end_rule(int32_t order, int32_t row) {
    // Tested before arming, so reaching row 56 of order 23 never ends at once; the end needs a
    // later order 0 past row 55.
    if (order == 0 && row > 55 && exit_armed) return 1;
    if (order == 23 && row > 55) exit_armed = 1;
    return 0;
}
