/*
 * Runs the later ticks of a row. For each channel up to CHANNEL_COUNT it reads the same current
 * cell as the row tick and continues its volume-column and effect commands, without taking a note
 * or instrument from the cell.
 */
#include "player/tick.h"

#include <algorithm>

#include "audio/voice_update.h"
#include "player/effects.h"
#include "player/envelope.h"
#include "player/position.h"
#include "player/volume_column.h"

static void process_channel_tick(EffectContext* context, Channel* channel, const Cell* cell) {
    Song* song = context->song;
    const Instrument* instrument = channel_instrument(song, channel);
    Sample* sample = channel_sample(song, channel);
    // Offsets and flags are cleared on every tick, so an effect that stops leaves no offset behind
    // and update_voice sees only this tick's changes.
    channel->volume_delta = 0;
    channel->period_delta = 0;
    channel->update_flags = 0;
    envelopes_tick(channel, instrument);
    volume_column_tick(channel, cell->volume);
    context->channel = channel;
    context->instrument = instrument;
    context->sample = sample;
    context->parameter = cell->parameter;
    run_tick_effect(context, cell->effect);
    auto_vibrato(channel, instrument);
    update_voice(channel, sample, song);
}

void process_tick(Song* song) {
    EffectContext context = {};
    context.song = song;
    int32_t channels = std::min<int32_t>(song->channel_count, CHANNEL_COUNT);
    for (int32_t c = 0; c < channels; c++)
        process_channel_tick(&context, &channel_table[c], song_current_cell(song, c));
}
