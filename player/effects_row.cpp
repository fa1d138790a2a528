// First tick of a row: mostly effect memories and one-off settings.
#include <algorithm>

#include "player/effects.h"
#include "player/modulation.h"
#include "player/sequencer.h"

// A parameter packs two 4-bit values; for example 0x4A splits into 4 and 10.
static uint8_t high_nibble(uint8_t p) { return p >> 4; }
static uint8_t low_nibble(uint8_t p) { return p & 15; }

// A zero parameter keeps the remembered speed, which the later-tick handler applies four period
// units per unit.
static void porta_up(EffectContext* e) {
    if (e->parameter) e->channel->porta_up_speed = e->parameter;
}

static void porta_down(EffectContext* e) {
    if (e->parameter) e->channel->porta_down_speed = e->parameter;
}

// A tone portamento slides toward the note instead of starting it.
static void aim_tone_portamento(Channel* channel) {
    // Clearing both flags drops any frequency change or trigger already flagged for this row. The
    // playing voice then continues, and later ticks' tone_portamento slide it toward porta_target.
    channel->porta_target = channel->note_period;
    channel->update_flags &= (uint8_t)~(UPDATE_FREQUENCY | UPDATE_TRIGGER);
}

static void tone_porta(EffectContext* e) {
    if (e->parameter) e->channel->porta_speed = e->parameter;
    aim_tone_portamento(e->channel);
}

// A zero nibble keeps that remembered value. Vibrato is applied on this first tick as well, but
// its position only advances on later ticks.
static void vibrato_start(EffectContext* e) {
    if (high_nibble(e->parameter)) e->channel->vibrato_speed = high_nibble(e->parameter);
    if (low_nibble(e->parameter)) e->channel->vibrato_depth = low_nibble(e->parameter);
    vibrato(e->channel);
}

// The parameter feeds the volume-slide memory, not the portamento speed, so the slide uses the
// speed remembered from an earlier effect 3.
static void tone_porta_volume_slide(EffectContext* e) {
    aim_tone_portamento(e->channel);
    if (e->parameter) e->channel->volume_slide = e->parameter;
}

static void vibrato_volume_slide(EffectContext* e) {
    if (e->parameter) e->channel->volume_slide = e->parameter;
    vibrato(e->channel);
}

// Only the memories are set here; tremolo itself is applied on later ticks.
static void tremolo_start(EffectContext* e) {
    if (high_nibble(e->parameter)) e->channel->tremolo_speed = high_nibble(e->parameter);
    if (low_nibble(e->parameter)) e->channel->tremolo_depth = low_nibble(e->parameter);
}

// The whole byte is taken as the panning, 0..255 with 128 as centre.
static void set_panning(EffectContext* e) {
    e->channel->panning = e->parameter;
    e->channel->update_flags |= UPDATE_PANNING;
}

// An offset past the playable part silences the voice rather than starting it.
static void sample_offset(EffectContext* e) {
    Channel* channel = e->channel;
    if (e->parameter) channel->sample_offset = e->parameter;
    // Units are 256 bytes. For example, parameter 0x10 gives 4096, and a zero parameter reuses the
    // remembered value.
    uint32_t offset = (uint32_t)channel->sample_offset * 256;
    // The end of the sample's loop counts as the playable end. An offset at or beyond it clears
    // the trigger and flags a stop instead.
    if (offset >= e->sample->loop_start + e->sample->loop_length) {
        channel->update_flags &= (uint8_t)~UPDATE_TRIGGER;
        channel->update_flags |= UPDATE_STOP;
        return;
    }
    // Requires the channel's voice to be set.
    channel->voice->start_offset = offset;
}

static void volume_slide(EffectContext* e) {
    if (e->parameter) e->channel->volume_slide = e->parameter;
}

// The row is always 0, and an order at or past song_length wraps to order 0. Setting jump_seen
// lets a break handled later in the row keep this order.
static void position_jump(EffectContext* e) {
    Song* song = e->song;
    song->next_row = 0;
    song->next_order = e->parameter >= song->song_length ? 0 : e->parameter;
    e->jump_seen = true;
}

static void set_volume(EffectContext* e) {
    e->channel->volume = std::min<int32_t>(e->parameter, 64);
    e->channel->update_flags |= UPDATE_VOLUME;
}

// After a jump earlier in the row the break keeps the jump's order and sets the row.
static void pattern_break(EffectContext* e) {
    Song* song = e->song;
    // The parameter is read as two decimal digits. For example, 0x25 gives row 25, while 0x70
    // gives 70 and falls back to row 0.
    int32_t row = 10 * high_nibble(e->parameter) + low_nibble(e->parameter);
    song->next_row = row > 63 ? 0 : row;
    // Without a jump, the break goes to the order after the current one. Either way, an order past
    // the song's end wraps to 0.
    if (!e->jump_seen) song->next_order = song->order + 1;
    if (song->next_order >= song->song_length) song->next_order = 0;
}

// Values below 32 set the speed in ticks per row; 32 and up go to set_bpm.
static void set_speed_or_bpm(EffectContext* e) {
    if (e->parameter < 32) e->song->speed = e->parameter;
    else set_bpm(e->song, e->parameter);
}

// The value is clamped to 64, and only this channel is flagged for a volume update.
static void set_global_volume(EffectContext* e) {
    e->song->global_volume = std::min<int32_t>(e->parameter, 64);
    e->channel->update_flags |= UPDATE_VOLUME;
}

static void global_volume_slide(EffectContext* e) {
    if (e->parameter) e->song->global_volume_slide = e->parameter;
}

// 16.16 products formed in 64 bits and kept to 32, so odd envelope points give odd
// values instead of overflowing.
static int32_t env_fixed(int64_t value) { return (int32_t)value; }

// Moves the volume envelope to tick p by interpolating between its points.
static void set_envelope_position(EffectContext* e) {
    // This does nothing unless bit 0 of the volume envelope type is set.
    const Instrument* in = e->instrument;
    if (!(in->vol_env_type & 1)) return;
    Channel* channel = e->channel;
    const EnvelopePoint* points = in->vol_env_points;
    // This finds the first point whose x is at or past p, so j is the start of the segment holding
    // p.
    int32_t p = e->parameter, count = in->vol_env_count, j = 0;
    while (j < count && p > points[j + 1].x) j += 1;
    // In the ending case this stays as the final point; otherwise it is moved on to j + 1 below.
    channel->vol_env_point = j;
    if (j >= count - 1) {
        channel->vol_env_out = points[count - 1].y;
        channel->vol_env_done = 1;
        return;
    }
    // For example, with points x 0, 10, 20 and y 64, 32, 0 and p 15: j is 1, the step is -2097152
    // / 10 = -209715, the value is 5 * -209715 + 2097152 = 1048577, and the output is 16.
    int32_t dx = points[j + 1].x - points[j].x;
    int64_t dy = 65536 * (int64_t)points[j + 1].y - 65536 * (int64_t)points[j].y;
    channel->vol_env_done = 0;
    channel->vol_env_tick = p;
    channel->vol_env_step = dx == 0 ? 0 : env_fixed(dy / dx);
    channel->vol_env_value = env_fixed((int64_t)(p - points[j].x) * channel->vol_env_step +
                                       65536 * (int64_t)points[j].y);
    channel->vol_env_out = (int16_t)(channel->vol_env_value >> 16);
    // The point awaited next is the segment's end, and tick is set to p, so envelope_step glides
    // on from here.
    channel->vol_env_point = j + 1;
}

// A zero parameter leaves both the memory and the flags untouched.
static void panning_slide(EffectContext* e) {
    if (!e->parameter) return;
    e->channel->panning_slide = e->parameter;
    e->channel->update_flags |= UPDATE_PANNING;
}

// A nonzero parameter replaces both nibbles, even a zero one. For example, R05 sets a plain
// retrigger every 5 ticks.
static void multi_retrig(EffectContext* e) {
    if (!e->parameter) return;
    e->channel->retrig_volume = high_nibble(e->parameter);
    e->channel->retrig_interval = low_nibble(e->parameter);
}

// Each count is its nibble plus one, so T21 gives 3 audible ticks and 2 muted ones. T00 reuses the
// last counts, and tremor also runs on this first tick.
static void tremor_start(EffectContext* e) {
    if (e->parameter) {
        e->channel->tremor_on = high_nibble(e->parameter) + 1;
        e->channel->tremor_off = low_nibble(e->parameter) + 1;
    }
    tremor(e->channel);
}

// The later-tick table ends before X, so this step is applied once per row. Only high nibbles 1
// (period down, pitch up) and 2 act, and a zero y reuses the remembered step.
static void extra_fine_porta(EffectContext* e) {
    Channel* channel = e->channel;
    uint8_t y = low_nibble(e->parameter);
    if (high_nibble(e->parameter) == 1) {
        if (y) channel->xfine_up_speed = y;
        channel->period -= channel->xfine_up_speed;
    } else if (high_nibble(e->parameter) == 2) {
        if (y) channel->xfine_down_speed = y;
        channel->period += channel->xfine_down_speed;
    }
}

typedef void (*EffectHandler)(EffectContext* context);

// The index is the effect number, with letters continuing after F. For example, G is 16, K is 20
// (EFFECT_KEY_OFF) and X is 33, the last of 34 entries.
static const EffectHandler row_effects[] = {
    nullptr,                  // 0 arpeggio: later ticks only
    porta_up,                 // 1
    porta_down,               // 2
    tone_porta,               // 3
    vibrato_start,            // 4
    tone_porta_volume_slide,  // 5
    vibrato_volume_slide,     // 6
    tremolo_start,            // 7
    set_panning,              // 8
    sample_offset,            // 9
    volume_slide,             // A
    position_jump,            // B
    set_volume,               // C
    pattern_break,            // D
    nullptr,                  // E: no sub-command has an effect
    set_speed_or_bpm,         // F
    set_global_volume,        // G
    global_volume_slide,      // H
    nullptr,                  // I
    nullptr,                  // J
    nullptr,                  // K: the row sets key_off itself
    set_envelope_position,    // L
    nullptr,                  // M
    nullptr,                  // N
    nullptr,                  // O
    panning_slide,            // P
    nullptr,                  // Q
    multi_retrig,             // R
    nullptr,                  // S
    tremor_start,             // T
    nullptr,                  // U
    nullptr,                  // V
    nullptr,                  // W
    extra_fine_porta,         // X
};

// Numbers past the 34 entries and null entries are silent no-ops.
void run_row_effect(EffectContext* context, uint8_t effect) {
    if (effect >= sizeof row_effects / sizeof row_effects[0]) return;
    if (row_effects[effect]) row_effects[effect](context);
}
