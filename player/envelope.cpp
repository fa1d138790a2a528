// Volume and panning envelopes and the fadeout after key-off.
#include "player/envelope.h"

// Counts above this are clamped so the stepper never reads past the stored points.
static constexpr uint8_t ENVELOPE_POINT_LIMIT = 20;  // entries of an instrument's point arrays

// The cursor points into the channel itself, so one stepper edits either envelope's state in
// place.
EnvelopeCursor volume_envelope_cursor(Channel* c) {
    return {&c->vol_env_tick, &c->vol_env_point, &c->vol_env_value,
            &c->vol_env_out,  &c->vol_env_step,  &c->vol_env_done};
}

EnvelopeCursor panning_envelope_cursor(Channel* c) {
    return {&c->pan_env_tick, &c->pan_env_point, &c->pan_env_value,
            &c->pan_env_out,  &c->pan_env_step,  &c->pan_env_done};
}

EnvelopeShape volume_envelope_shape(const Instrument* i) {
    return {i->vol_env_points, i->vol_env_count, i->vol_env_sustain,
            i->vol_env_loop_start, i->vol_env_loop_end, i->vol_env_type};
}

EnvelopeShape panning_envelope_shape(const Instrument* i) {
    return {i->pan_env_points, i->pan_env_count, i->pan_env_sustain,
            i->pan_env_loop_start, i->pan_env_loop_end, i->pan_env_type};
}

// Adds in wrapping arithmetic: a slope toward a point already passed never ends.
static int32_t add_wrapping(int32_t a, int32_t b) {
    // Unsigned addition makes an overflow wrap by definition instead of being undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// One tick along the current slope, with the output as the integer part of the 16.16 value.
static void glide(const EnvelopeCursor* e) {
    *e->value = add_wrapping(*e->value, *e->step);
    *e->out = *e->value >> 16;
    *e->tick += 1;
}

// Sets the slope toward the next point and leaves point p behind.
static void start_segment(const EnvelopeCursor* e, const EnvelopePoint* points, int32_t p) {
    // The step is rise over width, truncated. For example, y 64 to 32 over 16 ticks gives -2097152
    // / 16 = -131072, which is -2.0 per tick. A zero width gives a flat step.
    int32_t width = int32_t{points[p + 1].x} - int32_t{points[p].x};
    int32_t rise = 65536 * int32_t{points[p + 1].y} - 65536 * int32_t{points[p].y};
    *e->step = width != 0 ? rise / width : 0;
    *e->value = 65536 * int32_t{points[p].y};
    *e->point = p + 1;
    *e->out = *e->value >> 16;
    *e->tick += 1;
}

void envelope_step(Channel* channel, const EnvelopeCursor* e, const EnvelopeShape* shape,
                   uint8_t update_bit) {
    // The flag is set first, so every return path below still asks for an update.
    channel->update_flags |= update_bit;
    const int32_t n = shape->count < ENVELOPE_POINT_LIMIT ? shape->count : ENVELOPE_POINT_LIMIT;
    int32_t p = *e->point;
    // With a point outside the stored range, the last output is held while the tick still counts
    // on.
    if (p < 0 || p >= n) {
        *e->out = *e->value >> 16;
        *e->tick += 1;
        return;
    }
    // Between points, the envelope only glides.
    if (*e->tick != shape->points[p].x) {
        glide(e);
        return;
    }
    // The loop test comes first: a loop ending on the last point or on the sustain point keeps looping.
    if ((shape->type & ENVELOPE_LOOP) && p == shape->loop_end && shape->loop_start < n) {
        // For example, with a loop from 1 to 3, reaching point 3's x sets the point to 1 and the
        // tick to point 1's x. The code below then starts the segment from point 1.
        p = shape->loop_start;
        *e->point = p;
        *e->tick = shape->points[p].x;
    }
    // At the last point the output is fixed and done is set, so envelopes_tick stops stepping this
    // envelope.
    if (p == n - 1) {
        *e->out = shape->points[p].y;
        *e->done = 1;
        return;
    }
    // While the key is held, the point and tick stay put, so this test repeats every tick until
    // key-off lets the segment start.
    if ((shape->type & ENVELOPE_SUSTAIN) && p == shape->sustain && !channel->key_off) {
        *e->out = shape->points[p].y;
        return;
    }
    start_segment(e, shape->points, p);
}

void fadeout_step(Channel* channel, const Instrument* instrument) {
    if (!channel->key_off) return;
    // For example, a fadeout of 4096 takes 16 ticks to go from 65536 to 0. The volume flag stays
    // set every tick after key-off, even at 0.
    channel->fadeout_volume -= instrument->fadeout;
    if (channel->fadeout_volume < 0) channel->fadeout_volume = 0;
    channel->update_flags |= UPDATE_VOLUME;
}

void envelopes_tick(Channel* channel, const Instrument* instrument) {
    // The volume envelope runs before panning, and the fadeout always runs last. Each envelope is
    // skipped once it is off or done.
    if ((instrument->vol_env_type & ENVELOPE_ON) && !channel->vol_env_done) {
        EnvelopeCursor cursor = volume_envelope_cursor(channel);
        EnvelopeShape shape = volume_envelope_shape(instrument);
        envelope_step(channel, &cursor, &shape, UPDATE_VOLUME);
    }
    if ((instrument->pan_env_type & ENVELOPE_ON) && !channel->pan_env_done) {
        EnvelopeCursor cursor = panning_envelope_cursor(channel);
        EnvelopeShape shape = panning_envelope_shape(instrument);
        envelope_step(channel, &cursor, &shape, UPDATE_PANNING);
    }
    fadeout_step(channel, instrument);
}
