#include "driver/timeline.h"

#include "effects/rings.h"

void run_timeline(const FrameTime* time) {
    if (time->order == 16 || time->order == 17) draw_rings(time->time_s);
}
