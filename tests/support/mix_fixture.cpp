/*
 * Builds 16-bit samples in the loader's layout and sets voice 0 up to play one in mixer tests.
 * make_test_sample keeps the frames in TestSample::storage with a guard frame in front and spare
 * frames behind, so Sample::data points one past the start of the storage. start_test_voice resets
 * the output rate and voice table first, then splits 32.32 positions and steps into integer and
 * fraction halves, which position_of joins again.
 */
#include "support/mix_fixture.h"

#include "audio/engine_state.h"

TestSample make_test_sample(const std::vector<int16_t>& frames, uint8_t loop_type, uint32_t loop_start,
                            uint32_t loop_length) {
    TestSample s;
    uint32_t length = static_cast<uint32_t>(frames.size());
    // One guard frame, then the frames, then 8 zeroed spare frames.
    s.storage.assign(1 + length + 8, 0);
    int16_t* data = s.storage.data() + 1;
    for (uint32_t i = 0; i < length; i++) data[i] = frames[i];
    // An unlooped sample gets a loop covering the whole sample, which song_model_fault also
    // requires.
    if (loop_type == LOOP_NONE) {
        loop_start = 0;
        loop_length = length;
    }
    uint32_t end = loop_start + loop_length;
    // The frame at the loop end repeats the loop start for a forward loop, or the last loop frame
    // for ping-pong: 4 frames looped forward from 0 for 4 set data[4] = data[0], the first spare
    // frame.
    if (loop_type == LOOP_FORWARD) data[end] = data[loop_start];
    if (loop_type == LOOP_PINGPONG) data[end] = data[end - 1];
    s.sample = Sample{};
    // An empty sample keeps a null data pointer, the only form song_model_fault accepts for length
    // 0.
    s.sample.data = length ? data : nullptr;
    s.sample.length = length;
    s.sample.loop_start = loop_start;
    s.sample.loop_length = loop_length;
    s.sample.loop_type = loop_type;
    s.sample.bits = 16;
    return s;
}

Voice* start_test_voice(TestSample* s, uint64_t position, uint64_t step, uint8_t gain) {
    set_output_rate(44100);
    reset_voice_table();
    Voice* v = &voice_table[0];
    v->sample = &s->sample;
    // fixed(1.5) is 0x180000000, which splits into position_int 1 and position_frac 0x80000000.
    v->position_int = static_cast<uint32_t>(position >> 32);
    v->position_frac = static_cast<uint32_t>(position);
    v->step_int = static_cast<uint32_t>(step >> 32);
    v->step_frac = static_cast<uint32_t>(step);
    v->direction = 1;
    v->target_left = v->target_right = v->current_left = v->current_right = gain;
    v->ramp_target_left = v->ramp_target_right = gain;
    return v;
}

uint64_t position_of(const Voice* v) { return (uint64_t{v->position_int} << 32) | v->position_frac; }
