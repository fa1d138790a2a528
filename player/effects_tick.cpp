// Later ticks of a row: slides, portamentos, the periodic effects and retrigger.
#include <algorithm>

#include "player/effects.h"
#include "player/modulation.h"
#include "player/periods.h"

static uint8_t high_nibble(uint8_t p) { return p >> 4; }
static uint8_t low_nibble(uint8_t p) { return p & 15; }

// Steps through base note, +x and +y semitones on ticks 0, 1 and 2 of every three.
static void arpeggio(EffectContext* e) {
    uint8_t p = e->parameter;
    if (!p) return;
    int32_t phase = e->song->tick % 3;
    int32_t n = phase == 1 ? high_nibble(p) : phase == 2 ? low_nibble(p) : 0;
    Channel* channel = e->channel;
    channel->period_delta = semitone_delta(e->song, channel->real_note, n, e->sample->finetune);
    channel->update_flags |= UPDATE_FREQUENCY;
}

static void porta_up(EffectContext* e) {
    Channel* channel = e->channel;
    channel->period -= 4 * channel->porta_up_speed;
    if (channel->period < 56) channel->period = 56;  // the highest pitch a slide reaches
    channel->period_delta = 0;
    channel->update_flags |= UPDATE_FREQUENCY;
}

static void porta_down(EffectContext* e) {
    Channel* channel = e->channel;
    channel->period += 4 * channel->porta_down_speed;
    channel->period_delta = 0;
    channel->update_flags |= UPDATE_FREQUENCY;
}

static void tone_porta(EffectContext* e) { tone_portamento(e->channel); }

static void vibrato_tick(EffectContext* e) {
    vibrato(e->channel);
    advance_vibrato(e->channel);
}

// The remembered slide: up by the high nibble, else down by the low one.
static void slide_volume(Channel* channel) {
    uint8_t m = channel->volume_slide;
    if (high_nibble(m)) channel->volume = std::min(channel->volume + high_nibble(m), 64);
    else if (low_nibble(m)) channel->volume = std::max(channel->volume - low_nibble(m), 0);
    channel->update_flags |= UPDATE_VOLUME;
}

static void tone_porta_volume_slide(EffectContext* e) {
    tone_portamento(e->channel);
    slide_volume(e->channel);
}

static void vibrato_volume_slide(EffectContext* e) {
    vibrato_tick(e);
    slide_volume(e->channel);
}

static void tremolo_tick(EffectContext* e) { tremolo(e->channel); }

static void volume_slide(EffectContext* e) { slide_volume(e->channel); }

// The voices take the new global volume at their next volume update.
static void global_volume_slide(EffectContext* e) {
    Song* song = e->song;
    uint8_t m = song->global_volume_slide;
    if (high_nibble(m)) song->global_volume = std::min(song->global_volume + high_nibble(m), 64);
    else if (low_nibble(m)) song->global_volume = std::max(song->global_volume - low_nibble(m), 0);
}

static void panning_slide(EffectContext* e) {
    Channel* channel = e->channel;
    uint8_t m = channel->panning_slide;
    if (high_nibble(m)) channel->panning = std::min(channel->panning + high_nibble(m), 255);
    else if (low_nibble(m)) channel->panning = std::max(channel->panning - low_nibble(m), 0);
    channel->update_flags |= UPDATE_PANNING;
}

// New volume = v * multiply / divide + add, by the x of Rxy.
struct RetrigVolume {
    int32_t multiply, divide, add;
};

static const RetrigVolume retrig_volumes[16] = {
    {1, 1, 0},    // 0: not used (plain retrigger)
    {1, 1, -1},   // 1: v - 1
    {1, 1, -2},   // 2: v - 2
    {1, 1, -4},   // 3: v - 4
    {1, 1, -8},   // 4: v - 8
    {1, 1, -16},  // 5: v - 16
    {2, 3, 0},    // 6: 2v / 3
    {1, 2, 0},    // 7: v / 2
    {1, 1, 0},    // 8: v
    {1, 1, 1},    // 9: v + 1
    {1, 1, 2},    // 10: v + 2
    {1, 1, 4},    // 11: v + 4
    {1, 1, 8},    // 12: v + 8
    {1, 1, 16},   // 13: v + 16
    {3, 2, 0},    // 14: 3v / 2
    {2, 1, 0},    // 15: 2v
};

static void multi_retrig(EffectContext* e) {
    Channel* channel = e->channel;
    if (!channel->retrig_interval || e->song->tick % channel->retrig_interval != 0) return;
    channel->update_flags |= UPDATE_TRIGGER;
    if (!channel->retrig_volume) return;
    const RetrigVolume& r = retrig_volumes[channel->retrig_volume & 15];
    int32_t volume = channel->volume * r.multiply / r.divide + r.add;
    channel->volume = std::clamp(volume, 0, 64);
    channel->update_flags |= UPDATE_VOLUME;
}

static void tremor_tick(EffectContext* e) { tremor(e->channel); }

typedef void (*EffectHandler)(EffectContext* context);

static const EffectHandler tick_effects[] = {
    arpeggio,                 // 0
    porta_up,                 // 1
    porta_down,               // 2
    tone_porta,               // 3
    vibrato_tick,             // 4
    tone_porta_volume_slide,  // 5
    vibrato_volume_slide,     // 6
    tremolo_tick,             // 7
    nullptr,                  // 8 set panning: first tick only
    nullptr,                  // 9 sample offset: first tick only
    volume_slide,             // A
    nullptr,                  // B
    nullptr,                  // C
    nullptr,                  // D
    nullptr,                  // E
    nullptr,                  // F
    nullptr,                  // G
    global_volume_slide,      // H
    nullptr,                  // I
    nullptr,                  // J
    nullptr,                  // K
    nullptr,                  // L
    nullptr,                  // M
    nullptr,                  // N
    nullptr,                  // O
    panning_slide,            // P
    nullptr,                  // Q
    multi_retrig,             // R
    nullptr,                  // S
    tremor_tick,              // T
};

void run_tick_effect(EffectContext* context, uint8_t effect) {
    if (effect >= sizeof tick_effects / sizeof tick_effects[0]) return;
    if (tick_effects[effect]) tick_effects[effect](context);
}
