// The heard count's arithmetic: origins on the clock and frames since them.
#include "platform/posix/heard_count.h"

int32_t held_frames_of(int32_t device_frames) { return device_frames; }

int64_t heard_origin(const HeardClock* clock, int64_t now, uint64_t handed_frames, int32_t held_frames,
                     int64_t previous_origin) {
    double heard = (double)handed_frames - (double)held_frames;
    // The origin is now minus the time the heard frames took. At 44,100 Hz on a 1 GHz clock,
    // 45,124 frames handed over less 1,024 held is one second, so origin = now - 1e9.
    int64_t origin = now - (int64_t)(heard * (double)clock->frequency / (double)clock->rate);
    if (previous_origin == HEARD_NO_ORIGIN) return origin;
    int64_t step = origin - previous_origin;
    // limit is the held frames' duration, about 23.2 ms for 1,024 frames. A bigger jump is taken
    // whole, and a smaller one only an eighth per callback.
    int64_t limit = (int64_t)((double)held_frames * (double)clock->frequency / (double)clock->rate);
    if (step > limit || step < -limit) return origin;
    return previous_origin + step / 8;
}

uint64_t heard_frames(const HeardClock* clock, int64_t now, int64_t origin, uint64_t handed_frames,
                      uint64_t last_frames) {
    uint64_t frames = 0;
    if (origin != HEARD_NO_ORIGIN && now > origin)
        frames = (uint64_t)((double)(now - origin) * (double)clock->rate / (double)clock->frequency);
    // The count is capped at what was handed over, then raised to the last answer.
    if (frames > handed_frames) frames = handed_frames;
    if (frames < last_frames) frames = last_frames;
    return frames;
}
