// The picture log of the test mode: one line per change of the position shown.
#include "driver/frame_log.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace {

struct FrameLog {
    int state;  // 0 not yet asked, 1 on, -1 off
    int32_t order;
    int32_t row;
};

FrameLog frame_log{0, -1, -1};

}  // namespace

void frame_log_shown(int32_t order, int32_t row) {
    if (frame_log.state == 0) frame_log.state = std::getenv("INTRO_FRAME_LOG") ? 1 : -1;
    if (frame_log.state < 0 || (order == frame_log.order && row == frame_log.row)) return;
    frame_log.order = order;
    frame_log.row = row;
    std::fprintf(stderr, "shown %d %d %lld %lld\n", (int)order, (int)row, (long long)platform_clock_count(),
                 (long long)platform_clock_frequency());
    std::fflush(stderr);
}
