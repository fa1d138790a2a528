// A test mode for measuring picture against sound: with INTRO_FRAME_LOG set in the
// environment, every picture that shows an order and row other than the picture
// before it is reported on standard error once the presenter has returned, as
// "shown ORDER ROW NANOSECONDS", the nanoseconds read from the system's wall clock,
// which the test tools of every platform read too. Silent otherwise.
#pragma once
#include <cstdint>

void frame_log_shown(int32_t order, int32_t row);
