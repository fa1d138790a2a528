/*
 * Does the per-tick arithmetic of the modulating effects on a Channel. Each routine writes a
 * period or volume offset and raises the matching update flag for the voice update. Vibrato and
 * tremolo look up vibrato_sine at a signed position of -32..31. Vibrato leaves moving its position
 * to advance_vibrato, so callers run vibrato first and advance_vibrato after it, while tremolo
 * moves its own position.
 */
#include "player/modulation.h"

#include <cmath>

void tone_portamento(Channel* channel) {
    // Example: period 1000, target 1010 and speed 4 give a step of 16, and 1016 is clamped back to
    // 1010.
    int32_t step = 4 * channel->porta_speed;
    if (channel->period < channel->porta_target) {
        channel->period += step;
        if (channel->period > channel->porta_target) channel->period = channel->porta_target;
    } else if (channel->period > channel->porta_target) {
        channel->period -= step;
        if (channel->period < channel->porta_target) channel->period = channel->porta_target;
    }
    channel->update_flags |= UPDATE_FREQUENCY;
}

int32_t vibrato_sine(int32_t position) {
    // 0.049087375 is a little below pi/64, so the peak is 255, not 256.
    return (int32_t)(std::fabs(std::sin(2 * position * 0.049087375)) * 256);
}

// Positions run -32..31: a step past 31 goes round to the negative half.
static int8_t wrap_position(int8_t position, uint8_t speed) {
    int32_t next = (int8_t)(uint8_t)(position + speed);
    if (next > 31) next -= 64;
    return (int8_t)next;
}

void vibrato(Channel* channel) {
    // Example: depth 8 at position 16 gives sine 255, and 8 x 255 >> 5 = 63. Rounding down to a
    // multiple of 4 gives 60, which is negated to -60 because the position is not negative.
    int32_t d = ((channel->vibrato_depth * vibrato_sine(channel->vibrato_position)) >> 5) & ~3;
    if (channel->vibrato_position >= 0) d = -d;
    channel->period_delta = d;
    channel->update_flags |= UPDATE_FREQUENCY;
}

void advance_vibrato(Channel* channel) {
    channel->vibrato_position = wrap_position(channel->vibrato_position, channel->vibrato_speed);
}

void tremolo(Channel* channel) {
    // Example: depth 8 at position 16 gives 2040 >> 6 = 31, and with volume 50 the delta is cut to
    // 14.
    int32_t d = (channel->tremolo_depth * vibrato_sine(channel->tremolo_position)) >> 6;
    if (channel->tremolo_position >= 0) {
        if (channel->volume + d > 64) d = 64 - channel->volume;
    } else {
        if (channel->volume - d < 0) d = channel->volume;
        d = -d;
    }
    channel->volume_delta = d;
    channel->tremolo_position = wrap_position(channel->tremolo_position, channel->tremolo_speed);
    channel->update_flags |= UPDATE_VOLUME;
}

void tremor(Channel* channel) {
    if (channel->tremor_count >= channel->tremor_on) channel->volume_delta = -channel->volume;
    channel->tremor_count += 1;
    // With tremor_on 2 and tremor_off 3 the counter runs 0..4: the ticks at counts 0 and 1 sound,
    // and those at 2 to 4 are muted.
    if (channel->tremor_count >= channel->tremor_on + channel->tremor_off) channel->tremor_count = 0;
    channel->update_flags |= UPDATE_VOLUME;
}
