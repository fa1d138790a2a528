// Auto-vibrato: the instrument's own pitch wobble, added to the period every tick.
#include <cmath>

#include "player/envelope.h"

// The single-precision value of 0.024543688 is intended: a little below pi/128,
// so the sine peaks at 63 rather than 64.
static const double AUTOVIB_RADIANS = static_cast<double>(0.024543688f);

static int32_t waveform(uint8_t type, int32_t pos) {
    switch (type) {
    case 1: return pos < 128 ? 64 : -64;                // square
    case 2: return (128 - ((pos + 128) % 256)) >> 1;    // ramp down
    case 3: return (128 - ((384 - pos) % 256)) >> 1;    // ramp up
    default:                                            // sine; also for undefined types
        return static_cast<int32_t>(std::sin(pos * AUTOVIB_RADIANS) * 64);
    }
}

void auto_vibrato(Channel* channel, const Instrument* instrument) {
    int32_t pos = channel->autovib_position & 255;
    int32_t d = instrument->autovib_depth * waveform(instrument->autovib_type, pos);
    if (instrument->autovib_sweep != 0) d = channel->autovib_sweep_count * d / instrument->autovib_sweep;
    channel->period_delta += d >> 6;
    channel->autovib_sweep_count += 1;
    if (channel->autovib_sweep_count > instrument->autovib_sweep) channel->autovib_sweep_count = instrument->autovib_sweep;
    channel->autovib_position = pos + instrument->autovib_rate;
    if (channel->autovib_position > 255) channel->autovib_position -= 256;
    channel->update_flags |= UPDATE_FREQUENCY;
}
