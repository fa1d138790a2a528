#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "audio/engine_state.h"
#include "audio/mixer.h"
#include "audio/voice.h"
#include "support/mix_fixture.h"

namespace {

std::vector<float> mix(int32_t frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames), 0.0f);
    mix_voices(out.data(), frames);
    return out;
}

TEST(MixVoices, EmptyRunLeavesBufferAndVoiceAlone) {
    TestSample s = make_test_sample({100, 200, 300, 400});
    Voice* v = start_test_voice(&s, fixed(1.5), fixed(1.0));
    v->target_left = 0;  // a pending ramp must not start either
    float out[2] = {7.0f, 8.0f};
    mix_voices(out, 0);
    mix_voices(out, -3);
    EXPECT_EQ(out[0], 7.0f);
    EXPECT_EQ(out[1], 8.0f);
    EXPECT_EQ(position_of(v), fixed(1.5));
    EXPECT_EQ(v->ramp_remaining, 0);
    EXPECT_EQ(v->current_left, 255);
}

TEST(MixVoices, AddsToBufferAtFullAndHalfGain) {
    TestSample s = make_test_sample(std::vector<int16_t>(64, 1000), LOOP_FORWARD, 0, 64);
    start_test_voice(&s, 0, fixed(1.0));
    voice_table[0].target_left = voice_table[0].current_left = 255;
    voice_table[0].target_right = voice_table[0].current_right = 0;
    std::vector<float> out(8, 0.5f);
    mix_voices(out.data(), 4);
    EXPECT_EQ(out[0], 1000.5f);  // 255 is exactly 1.0
    EXPECT_EQ(out[1], 0.5f);
}

// The end of a sample without a loop inside a run: ceil(4 / 1.25) = 4 frames, the
// last one interpolating toward the 0 stored after the end.
TEST(MixVoices, SampleWithoutLoopEndsInsideRun) {
    TestSample s = make_test_sample({100, 200, 300, 400});
    Voice* v = start_test_voice(&s, 0, fixed(1.25));
    std::vector<float> out = mix(6);
    const float expected[] = {100, 225, 350, 100, 0, 0};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(out[2 * i], expected[i]) << i;
        EXPECT_EQ(out[2 * i + 1], expected[i]) << i;
    }
    EXPECT_EQ(v->sample, nullptr);
    EXPECT_EQ(position_of(v), 0u);
}

// Frames 2..5 loop; frame 6 holds a copy of frame 2.
TEST(MixVoices, ForwardLoopWrapsKeepingFraction) {
    TestSample s = make_test_sample({0, 0, 10, 20, 30, 40, 0, 0}, LOOP_FORWARD, 2, 4);
    Voice* v = start_test_voice(&s, fixed(5.5), fixed(1.0));
    std::vector<float> out = mix(3);
    EXPECT_EQ(out[0], 25.0f);  // the seam frame reads toward the loop's first value
    EXPECT_EQ(out[2], 15.0f);  // 2.5, no gap
    EXPECT_EQ(out[4], 25.0f);  // 3.5
    EXPECT_EQ(position_of(v), fixed(4.5));
    EXPECT_NE(v->sample, nullptr);
}

TEST(MixVoices, StepsLongerThanTheLoop) {
    struct Case {
        const char* name;
        uint8_t loop_type;
        uint64_t start, step, expected;
        int32_t direction;
    };
    const Case cases[] = {
        // 3 + 5 = 8, then 6, 4, 2 until below the end 4.
        {"forward", LOOP_FORWARD, fixed(3.0), fixed(5.0), fixed(2.0), 1},
        // 8.25 bounces: 2*4 - 8.25 - 2^-32 is below 2, 2*2 - that - 2^-32 = 4.25 is
        // at the end, so once more: 3.75 - 2^-32, going backward.
        {"ping-pong", LOOP_PINGPONG, fixed(3.0), fixed(5.25), fixed(3.75) - 1, 2},
    };
    for (const Case& c : cases) {
        TestSample s = make_test_sample({1, 2, 3, 4, 5, 6}, c.loop_type, 2, 2);
        Voice* v = start_test_voice(&s, c.start, c.step);
        mix(1);
        EXPECT_EQ(position_of(v), c.expected) << c.name;
        EXPECT_EQ(v->direction, c.direction) << c.name;
    }
}

TEST(MixVoices, PingPongReflectsAtLoopEndToJustBelowIt) {
    TestSample s = make_test_sample({0, 0, 100, 200, 300, 400}, LOOP_PINGPONG, 2, 4);
    Voice* v = start_test_voice(&s, fixed(6.0), fixed(0.5));
    std::vector<float> out = mix(1);
    // Standing on the boundary mixes nothing before turning: the one frame is read
    // from (5, 2^32 - 1), toward the copy of the last value.
    EXPECT_EQ(out[0], 400.0f);
    EXPECT_EQ(v->direction, 2);
    EXPECT_EQ(position_of(v), fixed(6.0) - 1 - fixed(0.5));
}

TEST(MixVoices, VoiceOnItsBoundaryMixesNothingAndEnds) {
    TestSample s = make_test_sample({100, 200, 300, 400});
    Voice* v = start_test_voice(&s, fixed(4.0), fixed(1.0));
    std::vector<float> out = mix(2);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
    EXPECT_EQ(v->sample, nullptr);
}

TEST(MixVoices, EmptySampleEndsWithoutReading) {
    TestSample s = make_test_sample({});
    Voice* v = start_test_voice(&s, 0, fixed(1.0));
    std::vector<float> out = mix(4);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
    EXPECT_EQ(v->sample, nullptr);
}

// A ping-pong turn at a loop starting at frame 0 can leave the position 2^-32
// below 0; the next frame reads the guard frame before the data.
TEST(MixVoices, PingPongTurnAtFrameZeroReadsGuardFrame) {
    TestSample s = make_test_sample({100, 200, 300}, LOOP_PINGPONG, 0, 3);
    s.storage[0] = 0;
    Voice* v = start_test_voice(&s, 0, fixed(1.0));
    v->direction = 2;
    std::vector<float> out = mix(2);
    EXPECT_EQ(v->direction, 1);
    EXPECT_FLOAT_EQ(out[0], 100.0f * 0x1p-31 * 0x7FFFFFFF);  // weight 1 - 2^-31 toward frame 0
    EXPECT_EQ(position_of(v), fixed(2.0) - 1);
}

TEST(MixVoices, PositionOutsideTheSampleSilencesInsteadOfReading) {
    TestSample s = make_test_sample({100, 200, 300, 400}, LOOP_FORWARD, 0, 4);
    struct Case { uint64_t position; int32_t direction; };
    const Case cases[] = {{uint64_t{0xFFFFFFFBu} << 32, 1}, {uint64_t{0xFFFFFFFEu} << 32, 1}, {fixed(9.0), 2}};
    for (const Case& c : cases) {
        Voice* v = start_test_voice(&s, c.position, fixed(1.0));
        v->direction = c.direction;
        std::vector<float> out = mix(4);
        EXPECT_EQ(out, std::vector<float>(8, 0.0f));
        EXPECT_EQ(v->sample, nullptr);
    }
}

// A position less than 2^-24 of a frame short of a forward loop's end is one frame
// from it; counting 0 frames there would wrap nothing and never end.
TEST(MixVoices, NearlyOnLoopEndStillAdvances) {
    TestSample s = make_test_sample({10}, LOOP_FORWARD, 0, 1);
    Voice* v = start_test_voice(&s, fixed(1.0) - 16, fixed(1.0));
    std::vector<float> out = mix(3);
    EXPECT_EQ(position_of(v), fixed(1.0) - 16);
    EXPECT_EQ(out[4], 10.0f);
}

TEST(MixVoices, LoopOfLengthZeroEndsLikeNoLoop) {
    for (uint8_t type : {LOOP_FORWARD, LOOP_PINGPONG}) {
        TestSample s = make_test_sample({1, 2, 3, 4}, type, 2, 1);
        s.sample.loop_length = 0;
        Voice* v = start_test_voice(&s, fixed(1.0), fixed(1.0));
        mix(4);
        EXPECT_EQ(v->sample, nullptr) << int{type};
    }
}

// States no player produces must end, not spin: a backward voice on a forward
// loop has no wrap that brings it back inside.
TEST(MixVoices, BackwardVoiceOnForwardLoopEndsAtLoopStart) {
    TestSample s = make_test_sample({10, 20, 30, 40}, LOOP_FORWARD, 1, 3);
    Voice* v = start_test_voice(&s, fixed(2.0), fixed(1.0));
    v->direction = 2;
    std::vector<float> out = mix(4);
    EXPECT_EQ(out[0], 30.0f);
    EXPECT_EQ(out[2], 0.0f);  // loop start 1 reached after one frame
    EXPECT_EQ(v->sample, nullptr);
}

// Below 345 Hz the ramp length rounds to 0 frames: gains jump instead of ramping.
TEST(MixVoices, RatesWithoutRampLengthJumpToTargets) {
    TestSample s = make_test_sample(std::vector<int16_t>(64, 1000), LOOP_FORWARD, 0, 64);
    Voice* v = start_test_voice(&s, 0, fixed(1.0), 0);
    ASSERT_TRUE(set_output_rate(300));
    ASSERT_EQ(ramp_frames, 0);
    v->target_left = v->target_right = 255;
    std::vector<float> out = mix(2);
    EXPECT_EQ(out[0], 1000.0f);
    EXPECT_EQ(v->current_left, 255);
    set_output_rate(44100);
}

// Constant samples make each output frame the gain in use times 1000.
class Ramp : public ::testing::Test {
protected:
    TestSample s = make_test_sample(std::vector<int16_t>(1000, 1000), LOOP_FORWARD, 0, 1000);
    Voice* ramp_voice(uint8_t from, uint8_t to, uint32_t loop_length = 1000) {
        s.sample.loop_length = loop_length;
        Voice* v = start_test_voice(&s, 0, fixed(1.0), from);
        v->target_left = v->target_right = to;
        return v;
    }
};

TEST_F(Ramp, ZeroToFullOver128Frames) {
    Voice* v = ramp_voice(0, 255);
    std::vector<float> out = mix(130);
    // 255 x r255 / 128, rounded to a float.
    const double change = static_cast<float>(255 * static_cast<double>(1.0f / 255) / 128);
    EXPECT_EQ(out[0], 0.0f);  // first frame at the old gain
    EXPECT_EQ(out[2], static_cast<float>(1000 * change));
    EXPECT_EQ(out[2 * 64], static_cast<float>(1000 * (change * 64)));
    EXPECT_EQ(out[2 * 128], 1000.0f);
    EXPECT_EQ(v->current_left, 255);
    EXPECT_EQ(v->current_right, 255);
    EXPECT_EQ(v->ramp_remaining, 0);
}

// Split at 64 frames the running gain is stored as 128 (127.5 to even); the rest
// of the ramp then overshoots to 255.5, which must stay 255 rather than wrap to 0.
TEST_F(Ramp, SplitRampEndsOnTargetWithoutWrapping) {
    Voice* v = ramp_voice(0, 255);
    mix(64);
    EXPECT_EQ(v->current_left, 128);
    EXPECT_EQ(v->ramp_remaining, 64);
    mix(64);
    EXPECT_EQ(v->current_left, 255);
    EXPECT_EQ(v->ramp_remaining, 0);
    EXPECT_EQ(mix(1)[0], 1000.0f);
}

// Rounding the running gain at the cut can leave a split ramp one step off its
// target (a new ramp then corrects it), but never wrapped past 0 or 255.
TEST_F(Ramp, SplitRampsStayWithinOneOfTarget) {
    const uint32_t cuts[] = {1, 63, 64, 65, 127};
    for (uint32_t cut : cuts) {
        for (int from = 0; from < 256; from += 3) {
            for (int to = 0; to < 256; to += 2) {
                Voice* v = ramp_voice(static_cast<uint8_t>(from), static_cast<uint8_t>(to));
                mix(static_cast<int32_t>(cut));
                mix(static_cast<int32_t>(128 - cut));
                ASSERT_LE(std::abs(v->current_left - to), 1) << from << " -> " << to << " cut " << cut;
                ASSERT_EQ(v->ramp_remaining, 0);
            }
        }
    }
}

// A loop end inside the ramp cuts it into segments within one run; the ramp goes
// on with its saved changes and ends after 128 frames on its target.
TEST_F(Ramp, RampCutByLoopEndContinues) {
    const double change = static_cast<float>(255 * static_cast<double>(1.0f / 255) / 128);
    Voice* v = ramp_voice(0, 255, 50);
    std::vector<float> out = mix(100);
    EXPECT_EQ(v->ramp_remaining, 28);
    EXPECT_EQ(v->ramp_step_left, static_cast<float>(change));
    // The second segment starts from the byte stored at the seam: 50 x 255 / 128 = 99.6 -> 100.
    EXPECT_EQ(out[2 * 50], static_cast<float>(1000 * static_cast<double>(100 * (1.0f / 255))));
    mix(28);
    EXPECT_EQ(v->current_left, 255);
    EXPECT_EQ(v->ramp_remaining, 0);
    EXPECT_EQ(mix(1)[0], 1000.0f);
}

TEST_F(Ramp, NewTargetsAbandonTheRunningRamp) {
    Voice* v = ramp_voice(0, 255);
    mix(32);
    EXPECT_EQ(v->current_left, 64);
    v->target_left = v->target_right = 0;
    mix(1);
    EXPECT_EQ(v->ramp_remaining, 127);
    EXPECT_EQ(v->ramp_target_left, 0);
    EXPECT_FLOAT_EQ(v->ramp_step_left, -64 * (1.0f / 255) / 128);
}

TEST(ClipTo16Bit, RoundsHalfToEvenAndClips) {
    const float in[] = {40000.0f, -40000.0f, 2.5f, 3.5f, -2.5f, -0.5f, 32767.4f, -32768.6f, 1e30f, -1e30f};
    const int16_t expected[] = {32767, -32768, 2, 4, -2, 0, 32767, -32768, 32767, -32768};
    int16_t out[10] = {};
    clip_to_16bit(out, in, 5);
    for (int i = 0; i < 10; i++) EXPECT_EQ(out[i], expected[i]) << in[i];
}

TEST(ClipTo16Bit, NothingForEmptyCountsOrNullPointers) {
    const float in[2] = {1.0f, 2.0f};
    int16_t out[2] = {9, 9};
    clip_to_16bit(out, in, 0);
    clip_to_16bit(out, in, -1);
    clip_to_16bit(nullptr, in, 1);
    clip_to_16bit(out, nullptr, 1);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(out[1], 9);
}

}  // namespace
