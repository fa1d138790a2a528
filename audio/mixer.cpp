// Mixing voices into float stereo frames, segment by segment: a segment ends at
// the voice's loop boundary, at the end of its gain ramp or at the end of the run.
#include "audio/mixer.h"

#include <cmath>

#include "audio/engine_state.h"
#include "audio/mix_span.h"
#include "audio/voice.h"

// The single-precision 1/255 is intended: it lies a little above 1/255, so a gain
// byte of 255 comes out as exactly 1.0.
static const float r255 = 1.0f / 255.0f;
static constexpr uint64_t FAR_DISTANCE = uint64_t{1} << 56;  // 2^24 frames in 32.32

static uint64_t voice_position(const Voice* v) {
    return (uint64_t{v->position_int} << 32) | v->position_frac;
}

static void store_position(Voice* v, uint64_t position) {
    v->position_int = static_cast<uint32_t>(position >> 32);
    v->position_frac = static_cast<uint32_t>(position);
}

static uint64_t loop_end_of(const Sample* s) { return uint64_t{s->loop_start} + s->loop_length; }

static bool is_loop(const Sample* s, uint8_t type) { return s->loop_type == type && s->loop_length > 0; }

static void silence(Voice* v) {
    v->sample = nullptr;
    v->position_int = 0;
    v->position_frac = 0;
}

// Output frames until the boundary is reached, or false when it is out of reach.
// A position already past the boundary counts as standing on it.
static bool boundary_frames(const Voice* v, uint64_t position, uint64_t step, uint64_t* frames) {
    const Sample* s = v->sample;
    uint64_t distance = v->direction == 1 ? (loop_end_of(s) << 32) - position
                                          : position - (uint64_t{s->loop_start} << 32);
    if (static_cast<int64_t>(distance) < 0) {
        *frames = 0;
        return true;
    }
    uint64_t divisor = step >> 8;
    if (distance >= FAR_DISTANCE || divisor == 0) {
        // Only steps and runs far outside a player's range get here; count exactly
        // then, so the voice never reads past the boundary.
        if (step == 0) return false;
        *frames = distance / step + (distance % step != 0);
        return true;
    }
    uint64_t k = (distance >> 8) / divisor;
    if ((distance >> 8) % divisor != 0) k++;
    // Less than 2^-24 of a frame away is still one frame away, not on the boundary.
    if (k == 0 && distance != 0) k = 1;
    *frames = k;
    return true;
}

static uint64_t reflect(uint64_t edge, uint64_t position) { return (edge << 33) - position - 1; }

static void wrap_forward(Voice* v, uint64_t position) {
    const Sample* s = v->sample;
    uint32_t end = static_cast<uint32_t>(loop_end_of(s));
    uint32_t frame = static_cast<uint32_t>(position >> 32);
    if (frame >= end) frame -= ((frame - end) / s->loop_length + 1) * s->loop_length;
    store_position(v, (uint64_t{frame} << 32) | static_cast<uint32_t>(position));
}

static void reflect_ping_pong(Voice* v, uint64_t position) {
    const Sample* s = v->sample;
    const int64_t start = s->loop_start, end = static_cast<int64_t>(loop_end_of(s));
    bool backward = v->direction != 1;
    for (;;) {
        if (!backward) {
            position = reflect(static_cast<uint64_t>(end), position);
            v->direction = 2;
            if (static_cast<int32_t>(position >> 32) >= start) break;
        } else {
            position = reflect(static_cast<uint64_t>(start), position);
            v->direction = 1;
            if (static_cast<int32_t>(position >> 32) < end) break;
        }
        backward = !backward;
    }
    store_position(v, position);
}

static void handle_boundary(Voice* v, uint64_t position) {
    const Sample* s = v->sample;
    if (is_loop(s, LOOP_PINGPONG)) {
        reflect_ping_pong(v, position);
    } else if (is_loop(s, LOOP_FORWARD) && v->direction == 1) {
        wrap_forward(v, position);
    } else {
        silence(v);
    }
}

// A position outside -1 .. loop end cannot come from playing; reading there would
// leave the sample's storage.
static bool position_readable(const Voice* v) {
    int64_t frame = static_cast<int32_t>(v->position_int);
    return frame >= -1 && frame <= static_cast<int64_t>(loop_end_of(v->sample));
}

static uint8_t gain_byte(double gain) {
    double scaled = std::nearbyint(gain * 255.0);
    // Saturated: a ramp split over segments can round one past its end.
    if (scaled < 0.0) return 0;
    if (scaled > 255.0) return 255;
    return static_cast<uint8_t>(scaled);
}

static float ramp_change(uint8_t target, uint8_t current) {
    int32_t difference = int32_t{target} - int32_t{current};
    return static_cast<float>(difference * static_cast<double>(r255) *
                              static_cast<double>(inverse_ramp_frames));
}

// Starts a ramp toward new targets if they differ from the current gains; returns
// its length, 0 for none.
static uint32_t start_ramp(Voice* v) {
    v->ramp_target_left = v->target_left;
    v->ramp_target_right = v->target_right;
    v->ramp_step_left = ramp_change(v->target_left, v->current_left);
    v->ramp_step_right = ramp_change(v->target_right, v->current_right);
    bool differs = v->target_left != v->current_left || v->target_right != v->current_right;
    if (differs && ramp_frames < 1) {
        // No ramp length at this rate: jump.
        v->current_left = v->target_left;
        v->current_right = v->target_right;
        return 0;
    }
    return differs ? static_cast<uint32_t>(ramp_frames) : 0;
}

static uint32_t ramp_length(Voice* v) {
    bool running = v->ramp_remaining != 0 && v->target_left == v->ramp_target_left &&
                   v->target_right == v->ramp_target_right;
    return running ? static_cast<uint32_t>(v->ramp_remaining) : start_ramp(v);
}

static uint64_t mix_ramp(Voice* v, const int16_t* data, uint64_t position, uint64_t delta,
                         float* out, uint32_t n) {
    double left = static_cast<float>(v->current_left * r255);
    double right = static_cast<float>(v->current_right * r255);
    position = mix_span_ramp(data, position, delta, &left, &right, v->ramp_step_left,
                             v->ramp_step_right, out, n);
    v->current_left = gain_byte(left);
    v->current_right = gain_byte(right);
    v->ramp_remaining -= static_cast<int32_t>(n);
    return position;
}

// Mixes one segment of at most n frames; returns the frames it covered.
static uint32_t mix_segment(Voice* v, float* out, uint32_t n) {
    const Sample* s = v->sample;
    if (!position_readable(v)) {
        silence(v);
        return 0;
    }
    uint64_t position = voice_position(v);
    uint64_t step = (uint64_t{v->step_int} << 32) | v->step_frac;
    uint64_t delta = v->direction == 1 ? step : 0 - step;
    uint64_t k = 0;
    bool reaches = boundary_frames(v, position, step, &k) && k <= n;
    if (reaches) n = static_cast<uint32_t>(k);
    uint32_t ramp = ramp_length(v);
    if (ramp == 0) {
        v->ramp_remaining = 0;
        position = mix_span(s->data, position, delta, static_cast<float>(v->target_left * r255),
                            static_cast<float>(v->target_right * r255), out, n,
                            int64_t{s->length} + 7);
    } else {
        bool shortened = ramp < n;
        if (shortened) n = ramp;
        v->ramp_remaining = static_cast<int32_t>(ramp);
        position = mix_ramp(v, s->data, position, delta, out, n);
        if (shortened) reaches = false;
    }
    if (reaches) {
        handle_boundary(v, position);
    } else {
        store_position(v, position);
    }
    return n;
}

static void mix_voice(Voice* v, float* out, uint32_t frames) {
    while (frames > 0 && v->sample) {
        uint32_t done = mix_segment(v, out, frames);
        out += 2 * static_cast<size_t>(done);
        frames -= done;
    }
}

void mix_voices(float* frames, int32_t frame_count) {
    if (!frames || frame_count < 1) return;
    for (int32_t i = 0; i < MIXED_VOICE_COUNT; i++) {
        if (voice_table[i].sample) mix_voice(&voice_table[i], frames, static_cast<uint32_t>(frame_count));
    }
}

void clip_to_16bit(int16_t* output, const float* frames, int32_t frame_count) {
    if (!output || !frames || frame_count < 1) return;
    for (int64_t i = 0; i < 2 * int64_t{frame_count}; i++) {
        float x = frames[i];
        int16_t value = 0;  // NaN stays silent
        if (x >= 32767.0f) {
            value = 32767;  // clipped before conversion, so no value overflows
        } else if (x <= -32768.0f) {
            value = -32768;
        } else if (x == x) {
            value = static_cast<int16_t>(std::lrint(x));  // ties to even
        }
        output[i] = value;
    }
}
