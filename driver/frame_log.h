// A test mode for measuring picture against sound: with INTRO_FRAME_LOG set in the
// environment, every picture that shows an order and row other than the picture
// before it is reported on standard error once the presenter has returned, as
// "shown ORDER ROW COUNT FREQUENCY", the platform's monotonic clock and its counts
// per second (on Linux CLOCK_MONOTONIC in nanoseconds; under wine the performance
// counter, which wine takes from CLOCK_MONOTONIC_RAW), which the test tools read
// too. Silent otherwise.
#pragma once
#include <cstdint>

void frame_log_shown(int32_t order, int32_t row);
