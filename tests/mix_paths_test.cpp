// Every vector loop against the plain loop, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "audio/engine_state.h"
#include "audio/mix_span.h"
#include "audio/mixer.h"
#include "audio/voice.h"
#include "support/mix_fixture.h"

namespace {

// memcmp compares bit patterns, so 0.0 against -0.0 or different NaNs count as a mismatch, unlike
// ==.
bool same_bits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Output buffers are filled with noise first, so every path must add into the existing values
// exactly as the plain loop does.
std::vector<float> noise_floats(std::mt19937* rng, size_t count) {
    std::uniform_real_distribution<float> value(-40000.0f, 40000.0f);
    std::vector<float> out(count);
    for (float& f : out) f = value(*rng);
    return out;
}

std::vector<int16_t> noise_frames(std::mt19937* rng, size_t count) {
    std::uniform_int_distribution<int> value(-32768, 32767);
    std::vector<int16_t> out(count);
    for (int16_t& f : out) f = static_cast<int16_t>(value(*rng));
    return out;
}

// The parameter is a mix path number; a path the CPU cannot run is skipped.
class MixPaths : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        if (!mix_path_supported(GetParam())) GTEST_SKIP() << "CPU lacks this path";
    }
    // Tests change the global path selection, so the best path is put back after each one.
    void TearDown() override { mix_path_select(mix_path_best()); }
};

// Steps around the vector loops' limits, forward and backward, at positions that
// run right up to the last readable frame of exactly sized storage.
TEST_P(MixPaths, SpanMatchesPlainLoop) {
    // Indexed by the path number, so this order must match the path constants.
    const MixSpanFunction paths[] = {mix_span_plain, mix_span_avx2, mix_span_avx512};
    MixSpanFunction fast = paths[GetParam()];
    std::mt19937 rng(1234);
    const uint32_t length = 300;
    TestSample s = make_test_sample(noise_frames(&rng, length));
    // Frames just past the sample are randomized, so any read of them that differs between paths
    // shows in the output.
    for (int i = 0; i < 8; i++) s.storage[length + 1 + i] = static_cast<int16_t>(rng());
    // Positions are 32.32 fixed point, with the frame number in the high word, e.g. length << 32
    // is frame 300.
    const int64_t last_frame = int64_t{length} + 7;
    // Steps just below and at 1.0 and 2.0 frames, where a vector loop may change how many frames
    // it reads per output.
    const uint64_t steps[] = {fixed(100.0 / 44100), fixed(0.1896), fixed(0.5), fixed(1.0) - 1, fixed(1.0),
                              fixed(1.5) + 12345, fixed(2.0) - 1, fixed(2.0), fixed(3.7)};
    std::uniform_int_distribution<uint32_t> fraction;
    for (uint64_t step : steps) {
        for (int backward = 0; backward < 2; backward++) {
            for (uint32_t n : {1u, 3u, 4u, 7u, 8u, 9u, 16u, 31u, 64u}) {
                // Forward runs end near the storage's end; backward ones start there.
                uint64_t span = step * (n - 1) + fixed(1.0);
                uint64_t start = backward ? (uint64_t{length} << 32) - fixed(1.0)
                                          : (uint64_t{length} << 32) - span;
                // Keeps the frame number but gives the start a random fraction.
                start = (start & ~uint64_t{0xFFFFFFFF}) | fraction(rng);
                uint64_t delta = backward ? 0 - step : step;
                // Skips runs that would start or reach below frame 0.
                if (static_cast<int64_t>(start) < 0 || static_cast<int64_t>(start - (backward ? span : 0)) < 0) continue;
                std::vector<float> expected = noise_floats(&rng, 2 * n), actual = expected;
                // Gains are k/255 rounded to float, then widened, so both paths see the same
                // double values.
                double gl = static_cast<float>((rng() & 255) * (1.0f / 255));
                double gr = static_cast<float>((rng() & 255) * (1.0f / 255));
                uint64_t end_plain = mix_span_plain(s.sample.data, start, delta, gl, gr, expected.data(), n, last_frame);
                uint64_t end_fast = fast(s.sample.data, start, delta, gl, gr, actual.data(), n, last_frame);
                // The returned end position must match as well as the mixed output.
                ASSERT_EQ(end_fast, end_plain) << "step " << step << " n " << n;
                ASSERT_TRUE(same_bits(actual, expected)) << "step " << step << " n " << n << " back " << backward;
            }
        }
    }
}

// Voice i plays sample i, starting before its loop end with a step of about 0.05 to 4.05 frames
// plus random low fraction bits.
void random_voices(std::mt19937* rng, std::vector<TestSample>* samples) {
    set_output_rate(44100);
    reset_voice_table();
    std::uniform_int_distribution<int> coin(0, 1), type(0, 2), gain(0, 255);
    for (int i = 0; i < MIXED_VOICE_COUNT; i++) {
        TestSample& s = (*samples)[i];
        uint32_t length = s.sample.length;
        Voice* v = &voice_table[i];
        v->sample = &s.sample;
        uint64_t step = fixed(0.05 + (rng->operator()() % 4000) / 1000.0) + (rng->operator()() & 0xFFFF);
        uint64_t position = (uint64_t{rng->operator()() % length} << 32) | rng->operator()();
        // Positions past the loop end start over at 0.
        if (position >= (uint64_t{s.sample.loop_start + s.sample.loop_length} << 32)) position = 0;
        v->position_int = static_cast<uint32_t>(position >> 32);
        v->position_frac = static_cast<uint32_t>(position);
        v->step_int = static_cast<uint32_t>(step >> 32);
        v->step_frac = static_cast<uint32_t>(step);
        // Only ping-pong voices may get direction 2.
        v->direction = s.sample.loop_type == LOOP_PINGPONG && coin(*rng) ? 2 : 1;
        v->current_left = static_cast<uint8_t>(gain(*rng));
        v->current_right = static_cast<uint8_t>(gain(*rng));
        // About half the voices get new targets, so gain ramps run during the mix.
        bool ramp = coin(*rng);
        v->target_left = ramp ? static_cast<uint8_t>(gain(*rng)) : v->current_left;
        v->target_right = ramp ? static_cast<uint8_t>(gain(*rng)) : v->current_right;
    }
}

std::vector<TestSample> random_samples(std::mt19937* rng) {
    std::vector<TestSample> samples;
    const uint8_t types[] = {LOOP_NONE, LOOP_FORWARD, LOOP_PINGPONG};
    for (int i = 0; i < MIXED_VOICE_COUNT; i++) {
        // Lengths are at least 2. The first 8 samples have at most 25 frames, so loop seams land
        // inside every block.
        uint32_t length = 2 + (*rng)() % (i < 8 ? 24 : 2000);  // short loops put seams in every block
        uint8_t type = types[(*rng)() % 3];
        // The loop start stays below length − 1, and the length fits, so the loop end never passes
        // the sample end.
        uint32_t loop_start = (*rng)() % (length - 1);
        uint32_t loop_length = 1 + (*rng)() % (length - loop_start);
        samples.push_back(make_test_sample(noise_frames(rng, length), type, loop_start, loop_length));
        // Frame 0 of the storage gets a random value instead of what make_test_sample put there.
        samples.back().storage[0] = static_cast<int16_t>((*rng)());
    }
    return samples;
}

// Everything the comparison needs from a voice after a mix, with position as one 64-bit value from
// position_of.
struct VoiceState {
    const Sample* sample;
    uint64_t position;
    int32_t direction, ramp_remaining;
    uint8_t current_left, current_right;
    bool operator==(const VoiceState&) const = default;
};

std::vector<VoiceState> voice_states() {
    std::vector<VoiceState> states;
    for (int i = 0; i < MIXED_VOICE_COUNT; i++) {
        const Voice& v = voice_table[i];
        states.push_back({v.sample, position_of(&v), v.direction, v.ramp_remaining, v.current_left, v.current_right});
    }
    return states;
}

// Whole blocks of 32 voices over loop seams, ping-pong turns, sample ends and
// ramps (some retargeted between calls), against the plain loop.
TEST_P(MixPaths, MixVoicesMatchesPlainLoop) {
    // Runs of 1 and odd sizes reach the vector loops' tails; longer runs cross block boundaries.
    const int32_t runs[] = {884, 1, 7, 333, 128, 884, 61};
    for (uint32_t seed = 1; seed <= 6; seed++) {
        std::vector<std::vector<float>> outputs[2];
        std::vector<std::vector<VoiceState>> states[2];
        // Samples are made once per seed and shared by both passes.
        std::mt19937 data_rng(seed);
        std::vector<TestSample> samples = random_samples(&data_rng);
        for (int pass = 0; pass < 2; pass++) {
            ASSERT_TRUE(mix_path_select(pass == 0 ? MIX_PATH_PLAIN : GetParam()));
            // Reseeded in each pass, so both passes get the same voices, output noise and
            // retargets.
            std::mt19937 rng(seed * 77);
            random_voices(&rng, &samples);
            for (int32_t run : runs) {
                std::vector<float> out = noise_floats(&rng, 2 * static_cast<size_t>(run));
                mix_voices(out.data(), run);
                outputs[pass].push_back(out);
                states[pass].push_back(voice_states());
                // Changes one target between calls, so a ramp can be redirected while it is
                // running.
                voice_table[rng() % MIXED_VOICE_COUNT].target_left = static_cast<uint8_t>(rng());
            }
        }
        for (size_t r = 0; r < outputs[0].size(); r++) {
            ASSERT_TRUE(same_bits(outputs[1][r], outputs[0][r])) << "seed " << seed << " run " << r;
            ASSERT_TRUE(states[1][r] == states[0][r]) << "seed " << seed << " run " << r;
        }
    }
}

// Only the vector paths are parameters; the plain loop is the reference in every test.
INSTANTIATE_TEST_SUITE_P(Vector, MixPaths, ::testing::Values(MIX_PATH_AVX2, MIX_PATH_AVX512),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return info.param == MIX_PATH_AVX2 ? std::string("Avx2") : std::string("Avx512");
                         });

}  // namespace
