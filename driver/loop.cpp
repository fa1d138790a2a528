// The frame loop: the only place that ties the clock, the music position, the
// composed picture and the presenter together.
#include "audio/engine.h"
#include "display/presenter.h"
#include "driver/frame.h"
#include "driver/frame_log.h"
#include "driver/startup.h"
#include "effects/canvas.h"
#include "platform/platform.h"

void run_frame_loop() {
    for (;;) {
        FrameTime time;
        time.time_s = seconds_since_start(platform_clock_count(), start_count, counter_frequency);
        time.order = song_get_order(song);
        time.row = song_get_row(song);
        time.whole_seconds = whole_seconds_of(song_get_time(song));
        compose_frame(&time);
        presenter_present(frame_pixels);
        frame_log_shown(time.order, time.row);
        if (end_rule(time.order, time.row)) intro_shutdown();
    }
}
