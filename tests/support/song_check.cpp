/*
 * Walks a loaded Song and returns the first broken rule as fixed text, or null. song_model_fault
 * checks the song-wide counts and ranges, then the patterns through pattern_fault, then each
 * instrument through instrument_fault, which checks all sixteen sample slots with sample_fault and
 * both envelopes with envelope_fault. The checks run in a fixed order, so a song with several
 * faults always reports the same one. sample_fault also reads the memory around each sample's
 * frames, so a sanitizer flags storage that is too short.
 */
#include "support/song_check.h"

#include <cstring>

static const char* pattern_fault(const Song* song) {
    if (song->used_pattern_count > song->pattern_count) return "used patterns beyond pattern_count";
    for (int32_t i = 0; i < song->song_length; i++)
        if (song->orders[i] >= song->pattern_count) return "an order names a missing pattern";
    for (int32_t p = 0; p < song->pattern_count; p++) {
        const Pattern& pattern = song->patterns[p];
        if (pattern.rows < 1 || pattern.rows > 256) return "pattern rows outside 1..256";
        if (!pattern.cells) return "pattern without cells";
        // A pattern holds rows × channel_count cells, so 64 rows of 4 channels give 256.
        for (int32_t k = 0; k < pattern.rows * song->channel_count; k++) {
            const Cell& c = pattern.cells[k];
            // Notes above 96 pass only as KEY_OFF_NOTE.
            if (c.note > 96 && c.note != KEY_OFF_NOTE) return "cell note outside 0..96 and key off";
            if (c.instrument > 128) return "cell instrument above 128";
        }
    }
    return nullptr;
}

static const char* envelope_fault(uint8_t count, uint8_t sustain, uint8_t loop_start, uint8_t loop_end,
                                  uint8_t type, const EnvelopePoint* points) {
    if (count > 12) return "more than 12 envelope points";
    // Bit 0 of type switches the envelope on, bit 1 its sustain and bit 2 its loop; each bit that
    // is set requires the points it names to exist.
    if ((type & 1) && count < 2) return "envelope on with fewer than 2 points";
    if ((type & 2) && sustain >= count) return "sustain point outside the envelope";
    if ((type & 4) && (loop_start >= count || loop_end >= count)) return "loop point outside the envelope";
    // All 12 points are checked, including those past count.
    for (int32_t k = 0; k < 12; k++)
        if (points[k].y > 64) return "envelope value above 64";
    return nullptr;
}

static const char* sample_fault(const Sample* s) {
    if (!s) return "null sample slot";
    // A zero-length sample passes only with null data, and nothing else about it is checked.
    if (s->length == 0) return s->data ? "data for an empty sample" : nullptr;
    if (!s->data) return "no data for a sample";
    if (s->bits != 16) return "sample not converted to 16 bits";
    if (s->volume > 64) return "sample volume above 64";
    if (s->loop_type != LOOP_NONE && s->loop_type != LOOP_FORWARD && s->loop_type != LOOP_PINGPONG)
        return "unknown loop type";
    // The sum is taken in 64 bits so a loop_start near 2^32 cannot wrap past the test: 0xFFFFFFFF
    // + 2 would be 1 in 32 bits.
    if (s->loop_length == 0 || uint64_t{s->loop_start} + s->loop_length > s->length) return "loop outside the sample";
    if (s->loop_type == LOOP_NONE && (s->loop_start != 0 || s->loop_length != s->length))
        return "unlooped sample whose loop is not the whole sample";
    // Touch both ends of the storage; a sanitizer reports any read outside it.
    volatile int16_t sink = s->data[-1];
    // Then each spare frame after the last one.
    for (uint32_t k = s->length; k < s->length + SAMPLE_SPARE_FRAMES; k++) sink = s->data[k];
    unsigned char slack[SAMPLE_SLACK_BYTES];
    // memcpy reads the SAMPLE_SLACK_BYTES beyond the spare frames, so the storage must reach that
    // far too.
    std::memcpy(slack, s->data + s->length + SAMPLE_SPARE_FRAMES, sizeof slack);
    (void)sink;
    return nullptr;
}

static const char* instrument_fault(const Instrument* ins) {
    if (ins->sample_count < 0 || ins->sample_count > 16) return "sample count outside 0..16";
    for (int32_t j = 0; j < 16; j++) {
        // Slots past sample_count must hold silent_sample itself, and every slot, used or not,
        // must pass sample_fault.
        if (j >= ins->sample_count && ins->samples[j] != &silent_sample) return "unused slot not silent";
        if (const char* fault = sample_fault(ins->samples[j])) return fault;
    }
    if (const char* fault = envelope_fault(ins->vol_env_count, ins->vol_env_sustain, ins->vol_env_loop_start,
                                           ins->vol_env_loop_end, ins->vol_env_type, ins->vol_env_points))
        return fault;
    return envelope_fault(ins->pan_env_count, ins->pan_env_sustain, ins->pan_env_loop_start, ins->pan_env_loop_end,
                          ins->pan_env_type, ins->pan_env_points);
}

const char* song_model_fault(const Song* song) {
    if (song->channel_count < 1 || song->channel_count > 32) return "channel count outside 1..32";
    if (song->song_length < 1 || song->song_length > 256) return "song length outside 1..256";
    if (song->restart_position < 0 || song->restart_position >= song->song_length)
        return "restart position outside the song";
    if (song->default_bpm < 32 || song->default_bpm > 255) return "default BPM outside 32..255";
    if (song->instrument_count < 0 || song->instrument_count > 128) return "instrument count outside 0..128";
    // A positive instrument count needs an array; a count of zero accepts a null one.
    if (song->instrument_count > 0 && !song->instruments) return "no instrument array";
    if (const char* fault = pattern_fault(song)) return fault;
    for (int32_t i = 0; i < song->instrument_count; i++)
        if (const char* fault = instrument_fault(&song->instruments[i])) return fault;
    return nullptr;
}
