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
        float now = seconds_since_start(platform_clock_count(), start_count, counter_frequency);
        FrameTime time = frame_time_now(now, song);
        compose_frame(&time);
        presenter_present(frame_pixels);
        frame_log_shown(time.order, time.row);
        if (end_rule(time.order, time.row)) intro_shutdown();
    }
}
