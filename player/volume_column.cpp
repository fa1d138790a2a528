/*
 * Decodes the volume-column byte by its high nibble, with the low nibble y as the amount.
 * volume_column handles the first tick of a row and volume_column_tick the later ones. Only the
 * 0x6, 0x7, 0xB, 0xD, 0xE and 0xF commands act on later ticks.
 */
#include "player/volume_column.h"

#include <algorithm>

#include "player/modulation.h"

static void volume_down(Channel* channel, int32_t y) {
    channel->volume = std::max(channel->volume - y, 0);
    channel->update_flags |= UPDATE_VOLUME;
}

static void volume_up(Channel* channel, int32_t y) {
    channel->volume = std::min(channel->volume + y, 64);
    channel->update_flags |= UPDATE_VOLUME;
}

// Volume-column panning slides are not limited; the voice bridge clamps the result.
static void panning_by(Channel* channel, int32_t amount) {
    channel->panning += amount;
    channel->update_flags |= UPDATE_PANNING;
}

void volume_column(Channel* channel, uint8_t v) {
    int32_t y = v & 15;
    if (v >= 0x10 && v <= 0x50) {
        // 0x10 gives volume 0 and 0x50 gives 64.
        channel->volume = v - 16;
        channel->update_flags |= UPDATE_VOLUME;
        return;
    }
    switch (v >> 4) {
    // 0x8 and 0x9 change the volume once, on the first tick, while 0x6 and 0x7 also act again on
    // every later tick.
    case 0x6: case 0x8: volume_down(channel, y); break;
    case 0x7: case 0x9: volume_up(channel, y); break;
    // 0xA and 0xB only store the speed or depth on the first tick; 0xB runs the vibrato on later
    // ticks.
    case 0xA: channel->vibrato_speed = y; break;
    case 0xB: channel->vibrato_depth = y; break;
    // Example: y 15 gives panning 240.
    case 0xC: channel->panning = y * 16; channel->update_flags |= UPDATE_PANNING; break;
    case 0xD: panning_by(channel, -y); break;
    case 0xE: panning_by(channel, y); break;
    case 0xF:
        // Changes the pitch of a note in the same cell without restarting the sample.
        if (y) channel->porta_speed = y * 16;
        channel->porta_target = channel->note_period;
        channel->update_flags &= (uint8_t)~UPDATE_TRIGGER;
        break;
    default: break;  // 0x01..0x0F and 0x51..0x5F do nothing
    }
}

void volume_column_tick(Channel* channel, uint8_t v) {
    int32_t y = v & 15;
    switch (v >> 4) {
    case 0x6: volume_down(channel, y); break;
    case 0x7: volume_up(channel, y); break;
    case 0xB:
        channel->vibrato_depth = y;
        vibrato(channel);
        advance_vibrato(channel);
        break;
    case 0xD: panning_by(channel, -y); break;
    case 0xE: panning_by(channel, y); break;
    // Example: y 2 set porta_speed to 32 on the first tick, so the period moves 128 on each later
    // tick.
    case 0xF: tone_portamento(channel); break;
    default: break;
    }
}
