// Instrument headers: sample map, envelopes, auto-vibrato and fadeout.
#include "player/loader.h"
#include "player/xm_reader.h"

static constexpr uint8_t ENVELOPE_SUSTAIN = 2, ENVELOPE_LOOP = 4;  // type bits; bit 0 is "on"
static constexpr uint16_t ENVELOPE_MAX_VALUE = 64;

static void read_points(XmReader* reader, EnvelopePoint* points) {
    for (int32_t k = 0; k < XM_MAX_ENVELOPE_POINTS; k++) {
        points[k].x = xm_read_u16(reader);
        points[k].y = xm_read_u16(reader);
    }
}

// Keeps an envelope inside what the envelope code may index: at most 12 points, and the
// sustain and loop flags only while their points exist.
static void check_envelope(EnvelopePoint* points, uint8_t* count, uint8_t sustain, uint8_t loop_start,
                           uint8_t loop_end, uint8_t* type) {
    if (*count > XM_MAX_ENVELOPE_POINTS) *count = XM_MAX_ENVELOPE_POINTS;
    if (*count < 2) *type = 0;
    if (sustain >= *count) *type &= ~ENVELOPE_SUSTAIN;
    if (loop_start >= *count || loop_end >= *count) *type &= ~ENVELOPE_LOOP;
    for (int32_t k = 0; k < XM_MAX_ENVELOPE_POINTS; k++)
        if (points[k].y > ENVELOPE_MAX_VALUE) points[k].y = ENVELOPE_MAX_VALUE;
}

static void read_envelopes(XmReader* reader, Instrument* ins) {
    xm_read_u32(reader);  // sample header size: 40 is assumed
    xm_read_bytes(reader, ins->sample_map, sizeof ins->sample_map);
    read_points(reader, ins->vol_env_points);
    read_points(reader, ins->pan_env_points);
    ins->vol_env_count = xm_read_u8(reader);
    ins->pan_env_count = xm_read_u8(reader);
    ins->vol_env_sustain = xm_read_u8(reader);
    ins->vol_env_loop_start = xm_read_u8(reader);
    ins->vol_env_loop_end = xm_read_u8(reader);
    ins->pan_env_sustain = xm_read_u8(reader);
    ins->pan_env_loop_start = xm_read_u8(reader);
    ins->pan_env_loop_end = xm_read_u8(reader);
    ins->vol_env_type = xm_read_u8(reader);
    ins->pan_env_type = xm_read_u8(reader);
    ins->autovib_type = xm_read_u8(reader);
    ins->autovib_sweep = xm_read_u8(reader);
    ins->autovib_depth = xm_read_u8(reader);
    ins->autovib_rate = xm_read_u8(reader);
    ins->fadeout = static_cast<uint16_t>(xm_read_u16(reader) * 2);  // wraps in 16 bits
    check_envelope(ins->vol_env_points, &ins->vol_env_count, ins->vol_env_sustain, ins->vol_env_loop_start,
                   ins->vol_env_loop_end, &ins->vol_env_type);
    check_envelope(ins->pan_env_points, &ins->pan_env_count, ins->pan_env_sustain, ins->pan_env_loop_start,
                   ins->pan_env_loop_end, &ins->pan_env_type);
}

static void point_at_silence(Instrument* ins, int32_t from) {
    for (int32_t j = from; j < XM_MAX_SAMPLES; j++) ins->samples[j] = &silent_sample;
}

bool xm_read_instrument(XmReader* reader, Song* song, int32_t index) {
    Instrument* ins = &song->instruments[index];
    int64_t start = xm_tell(reader);
    int64_t end = start + xm_read_u32(reader);
    xm_skip(reader, 23);  // name and type
    uint16_t sample_count = xm_read_u16(reader);
    if (reader->failed || sample_count > XM_MAX_SAMPLES) return false;
    ins->sample_count = sample_count;
    // Unfilled slots are silent from the start, so a refusal part-way leaves no null slot.
    point_at_silence(ins, 0);
    if (sample_count == 0) {
        xm_seek_to(reader, end);
        return !reader->failed;
    }
    read_envelopes(reader, ins);
    xm_seek_to(reader, end);
    if (reader->failed) return false;
    if (!xm_read_sample_headers(reader, ins)) return false;
    return xm_read_sample_data(reader, song, index);
}
