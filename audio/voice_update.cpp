// The bridge from a channel's state to its mixer voice.
#include "audio/voice_update.h"

#include <cmath>

#include "audio/engine_state.h"
#include "audio/voice.h"

// The single-precision 1/768 is intended: linear frequencies depend on it.
static const float r768 = 1.0f / 768.0f;
static constexpr double VOLUME_SCALE = 255.0 * 0x1p-35;  // full scale 64*64*65536*64 gives 127
static constexpr int32_t AMIGA_CLOCK = 14317056;
static constexpr int32_t LOWEST_FREQUENCY = 100;

// A direct voice pointer wins; otherwise voice_index must lie in 0..255 or null comes back and
// update_voice does nothing.
static Voice* channel_voice(const Channel* channel) {
    if (channel->voice) return channel->voice;
    int32_t i = channel->voice_index;
    return i >= 0 && i < VOICE_COUNT ? &voice_table[i] : nullptr;
}

static void trigger(Voice* voice, Sample* sample) {
    voice->sample = sample;
    // With a null sample loop_end is 0, so any offset restarts at 0; with loop_start 1000 and
    // loop_length 3000, an offset of 5000 also restarts at 0.
    uint32_t loop_end = sample ? sample->loop_start + sample->loop_length : 0;
    if (voice->start_offset >= loop_end) voice->start_offset = 0;
    voice->position_int = voice->start_offset;
    voice->position_frac = 0;
    // The offset serves one trigger only.
    voice->start_offset = 0;
    voice->direction = 1;
}

static void set_gains(Voice* voice) {
    // Panning 255 sends everything left: volume 127 at panning 128 gives left 128*127/255 = 63 and
    // right 127*127/255 = 63.
    voice->target_left = static_cast<uint8_t>(voice->panning * voice->volume / 255);
    voice->target_right = static_cast<uint8_t>((255 - voice->panning) * voice->volume / 255);
}

static void update_volume(Voice* voice, const Channel* channel, const Song* song) {
    double x = static_cast<double>(channel->volume + channel->volume_delta);
    x = x * channel->vol_env_out * channel->fadeout_volume * song->global_volume;
    // Truncates toward zero: the full-scale product 2^34 times 255*2^-35 is 127.5, stored as 127.
    int32_t volume = static_cast<int32_t>(x * VOLUME_SCALE);
    voice->volume = volume;
    voice->volume_copy = volume;
    set_gains(voice);
}

static void update_panning(Voice* voice, const Channel* channel) {
    int32_t p = channel->panning;
    // The envelope's reach shrinks toward the edges: p = 128 gives swing 4, while p = 0 or 255
    // gives 0. At p = 128, pan_env_out 0 gives 0 and pan_env_out 64 gives 256, which is then
    // clamped to 255.
    int32_t swing = (128 - std::abs(p - 128)) / 32;
    int32_t panning = p + swing * (channel->pan_env_out - 32);
    if (panning < 0) panning = 0;
    if (panning > 255) panning = 255;
    voice->panning = panning;
    voice->panning_copy = panning;
    set_gains(voice);
}

static int32_t channel_frequency(const Channel* channel, const Song* song) {
    int32_t period = channel->period + channel->period_delta;
    // Song flag bit 0 clear selects Amiga periods; update_voice has already dropped the frequency
    // update when period + delta is 0, so this division never sees zero.
    if (!(song->flags & 1)) return AMIGA_CLOCK / period;
    // Linear mode: period 4608 gives 8363 Hz and period 3840 gives 2^1 * 8363 = 16726 Hz.
    double exponent = static_cast<double>((4608 - channel->period) + channel->period_delta) *
                      static_cast<double>(r768);
    double f = 8363.0 * std::pow(2.0, exponent);
    return f < 2147483647.0 ? static_cast<int32_t>(f) : 2147483647;  // far above any period in use
}

static void update_frequency(Voice* voice, const Channel* channel, const Song* song) {
    int32_t f = channel_frequency(channel, song);
    voice->frequency = f;
    // voice->frequency keeps the unfloored value; only the step uses the floor.
    if (f < LOWEST_FREQUENCY) f = LOWEST_FREQUENCY;
    // Without an output rate the previous step is kept.
    if (output_rate < 1) return;
    uint32_t rate = static_cast<uint32_t>(output_rate);
    uint32_t hz = static_cast<uint32_t>(f);
    // Splits hz/rate into a 32.32 step: 8363 Hz at 44100 gives step_int 0 and step_frac = 8363 *
    // 2^32 / 44100.
    voice->step_int = hz / rate;
    voice->step_frac = static_cast<uint32_t>((uint64_t{hz % rate} << 32) / rate);
}

static void stop(Voice* voice) {
    voice->position_frac = 0;
    voice->position_int = 0;
    voice->start_offset = 0;
    voice->sample = nullptr;
}

void update_voice(Channel* channel, Sample* sample, const Song* song) {
    Voice* voice = channel_voice(channel);
    if (!voice || !song) return;
    if (channel->period + channel->period_delta == 0) channel->update_flags &= ~UPDATE_FREQUENCY;
    uint8_t flags = channel->update_flags;
    if (flags & UPDATE_TRIGGER) trigger(voice, sample);
    if (flags & UPDATE_VOLUME) update_volume(voice, channel, song);
    if (flags & UPDATE_PANNING) update_panning(voice, channel);
    if (flags & UPDATE_FREQUENCY) update_frequency(voice, channel, song);
    // Stop runs last, so a stop raised together with a trigger leaves the voice silent.
    if (flags & UPDATE_STOP) stop(voice);
}
