/*
 * Runs the first tick of a row. process_row clears the pending jump targets, so only this row's
 * effects can set them, then passes each channel its current cell. process_cell takes the note and
 * instrument and starts the note. It then resets the channel for a named instrument, applies the
 * volume column and key-off, and shapes the envelopes. Last it runs the row effect and
 * auto-vibrato and calls update_voice. The order matters because later steps overwrite or mask
 * what earlier ones set.
 */
#include "player/row.h"

#include <algorithm>

#include "audio/voice_update.h"
#include "player/effects.h"
#include "player/envelope.h"
#include "player/periods.h"
#include "player/position.h"
#include "player/volume_column.h"

void reset_channel(Channel* channel, const Sample* sample) {
    channel->volume = sample->volume;
    channel->panning = sample->panning;
    // The volume envelope output starts at 64 and the panning one at 32, the middle of the 0..64
    // envelope values.
    channel->vol_env_out = 64;
    channel->vol_env_point = channel->vol_env_tick = channel->vol_env_step = 0;
    channel->vol_env_done = 0;
    channel->pan_env_out = 32;
    channel->pan_env_point = channel->pan_env_tick = channel->pan_env_step = 0;
    channel->pan_env_done = 0;
    channel->key_off = 0;
    channel->fadeout_volume = 65536;
    channel->autovib_sweep_count = channel->autovib_position = 0;
    channel->vibrato_position = channel->tremolo_position = 0;
    channel->tremor_count = 0;
    channel->update_flags |= UPDATE_VOLUME | UPDATE_PANNING;
}

// Notes 1..96 play; other values than key-off are not notes and are ignored, which
// keeps the channel's note inside the 96-entry sample map.
static bool plays_note(uint8_t note) { return note >= 1 && note <= 96; }

// A tone-portamento row keeps the channel's note and instrument.
static void take_note_and_instrument(Channel* channel, const Cell* cell) {
    if (cell->instrument) channel->instrument = cell->instrument - 1;
    if (plays_note(cell->note)) channel->note = cell->note - 1;
}

static void start_note(const Song* song, Channel* channel, const Sample* sample, const Cell* cell,
                       bool porta_row) {
    // The relative note is added to the cell's note made 0-based: relative note -12 with note 49
    // gives 36.
    channel->real_note = (uint8_t)(sample->relative_note + cell->note - 1);
    channel->note_period = note_period(song, channel->real_note, sample->finetune);
    // On a tone-portamento row the period keeps its current value, but note_period is still
    // updated so a slide can aim at it.
    if (!porta_row) channel->period = channel->note_period;
    channel->update_flags = UPDATE_TRIGGER;
}

// Envelopes and fadeout; a released note without volume envelope falls silent at once.
static void shape_first_tick(Channel* channel, const Instrument* instrument) {
    envelopes_tick(channel, instrument);
    if (!(instrument->vol_env_type & ENVELOPE_ON) && channel->key_off) channel->vol_env_out = 0;
}

static void process_cell(EffectContext* context, Channel* channel, const Cell* cell) {
    Song* song = context->song;
    bool porta_row = cell->effect == EFFECT_TONE_PORTAMENTO ||
                     cell->effect == EFFECT_TONE_PORTAMENTO_VOLUME_SLIDE;
    // On a tone-portamento row the channel keeps its old instrument and note, so the sample looked
    // up below is the one already playing.
    if (!porta_row) take_note_and_instrument(channel, cell);
    const Instrument* instrument = channel_instrument(song, channel);
    Sample* sample = channel_sample(song, channel);
    // The offset of the last tremolo tick stays when the tremolo ends.
    if (channel->last_effect == EFFECT_TREMOLO && cell->effect != EFFECT_TREMOLO)
        channel->volume += channel->volume_delta;
    channel->volume_delta = 0;
    // Flags are rebuilt from nothing on each row, and start_note then sets only the trigger flag.
    channel->update_flags = 0;
    channel->last_effect = cell->effect;
    if (plays_note(cell->note)) start_note(song, channel, sample, cell, porta_row);
    channel->period_delta = 0;
    channel->update_flags |= UPDATE_FREQUENCY | UPDATE_VOLUME;
    // This comes after start_note, and reset_channel only adds flags, so the trigger survives. It
    // comes before the volume column, so a volume byte overrides the sample's default volume.
    if (cell->instrument) reset_channel(channel, sample);
    if (cell->volume) volume_column(channel, cell->volume);
    if (cell->note == KEY_OFF_NOTE || cell->effect == EFFECT_KEY_OFF) channel->key_off = 1;
    shape_first_tick(channel, instrument);
    context->channel = channel;
    context->instrument = instrument;
    context->sample = sample;
    context->parameter = cell->parameter;
    run_row_effect(context, cell->effect);
    auto_vibrato(channel, instrument);
    update_voice(channel, sample, song);
}

void process_row(Song* song) {
    song->next_row = -1;
    song->next_order = -1;
    EffectContext context = {};
    context.song = song;
    int32_t channels = std::min<int32_t>(song->channel_count, CHANNEL_COUNT);
    for (int32_t c = 0; c < channels; c++)
        process_cell(&context, &channel_table[c], song_current_cell(song, c));
}
