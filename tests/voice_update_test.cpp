/*
 * Checks amiga_period on fixed notes, then update_voice, which carries a channel's pitch, volume,
 * panning and trigger or stop requests into its Voice as update_flags select. The fixture sets a
 * 44100 Hz output, resets the shared voice_table and links a Channel to voice 0 with full volume
 * factors. Each case therefore changes only what it tests. Steps are 32.32 fixed point, split into
 * step_int and step_frac.
 */
#include <gtest/gtest.h>

#include "audio/engine_state.h"
#include "audio/voice.h"
#include "audio/voice_update.h"
#include "player/channel.h"

namespace {

TEST(AmigaPeriod, NotesAndFinetunes) {
    struct Case { int32_t note, finetune, period; };
    // Note 48 is 1712, and every 12 notes halve or double the period (note 0 is 16 x 1712). 128
    // finetune units make one note.
    const Case cases[] = {
        {48, 0, 1712},   {60, 0, 856},     {0, 0, 27392},   {95, 0, 113},
        {48, -32, 1737}, {48, 64, 1664},   {48, 127, 1616}, {48, -128, 1813},  // -128 = note 47
        {47, 0, 1813},   {0, -64, 28161},  {0, 64, 26623},  // note 0: rule of the next note
    };
    for (const Case& c : cases) EXPECT_EQ(amiga_period(c.note, c.finetune), c.period) << c.note << " " << c.finetune;
}

// A channel linked to voice 0 of a freshly opened table, at full volume factors.
class VoiceUpdate : public ::testing::Test {
protected:
    Channel channel{};
    Song song{};
    Sample sample{};
    Voice* voice = &voice_table[0];
    void SetUp() override {
        set_output_rate(44100);
        reset_voice_table();
        channel.voice = voice;
        channel.voice_index = 0;
        channel.volume = 64;
        // These are the neutral values: the cases below give 127 with them, and pan envelope 32
        // leaves panning unchanged.
        channel.vol_env_out = 64;
        channel.fadeout_volume = 65536;
        channel.panning = 128;
        channel.pan_env_out = 32;
        song.global_volume = 64;
        // The loop ends at 10 + 20 = 30, the limit for start offsets.
        sample.length = 100;
        sample.loop_start = 10;
        sample.loop_length = 20;
    }
    void update(uint8_t flags) {
        channel.update_flags = flags;
        update_voice(&channel, &sample, &song);
    }
};

TEST_F(VoiceUpdate, LinearAndAmigaFrequencies) {
    struct Case { int16_t flags; int32_t period, delta, frequency; };
    // With flags 1, 4608 is 8363 Hz and every 768 units halve or double the frequency, truncated.
    // The delta is subtracted from a linear period but added to an Amiga one (1700 + 12 acts as
    // 1712).
    const Case cases[] = {
        {1, 4608, 0, 8363}, {1, 3840, 0, 16726}, {1, 5376, 0, 4181}, {1, 7680, 0, 522},
        {1, 4608, 768, 16726},  // a positive delta raises the pitch
        {0, 1712, 0, 8362}, {0, 856, 0, 16725}, {0, 1700, 12, 8362},
    };
    for (const Case& c : cases) {
        song.flags = c.flags;
        channel.period = c.period;
        channel.period_delta = c.delta;
        update(UPDATE_FREQUENCY);
        EXPECT_EQ(voice->frequency, c.frequency) << c.period << " flags " << c.flags;
    }
}

TEST_F(VoiceUpdate, StepsAt44100) {
    struct Case { int32_t amiga_period, frequency; uint32_t step_int, step_frac; };
    // flags is 0, so these are Amiga periods. 324 gives 44188 Hz, a step of 1 plus 88 / 44100.
    // Frequencies below 100 Hz, negative ones included, take the 100 Hz step of (100 << 32) /
    // 44100.
    const Case cases[] = {
        {324, 44188, 1, static_cast<uint32_t>((uint64_t{88} << 32) / 44100)},
        {1712, 8362, 0, static_cast<uint32_t>((uint64_t{8362} << 32) / 44100)},
        {286341, 50, 0, 9739154},    // raised to 100 Hz for the step only
        {-1712, -8362, 0, 9739154},  // negative frequencies too
    };
    for (const Case& c : cases) {
        channel.period = c.amiga_period;
        update(UPDATE_FREQUENCY);
        EXPECT_EQ(voice->frequency, c.frequency) << c.amiga_period;
        EXPECT_EQ(voice->step_int, c.step_int) << c.amiga_period;
        EXPECT_EQ(voice->step_frac, c.step_frac) << c.amiga_period;
    }
}

TEST_F(VoiceUpdate, StepOfExactFrequencies) {
    // Linear period 4608 gives 8363 Hz: 8363 / 44100 in 32.32.
    song.flags = 1;
    channel.period = 4608;
    update(UPDATE_FREQUENCY);
    EXPECT_EQ(voice->step_int, 0u);
    EXPECT_EQ(voice->step_frac, 814485521u);
    // A frequency equal to the output rate is a step of exactly 1.0.
    set_output_rate(8363);
    update(UPDATE_FREQUENCY);
    EXPECT_EQ(voice->step_int, 1u);
    EXPECT_EQ(voice->step_frac, 0u);
}

TEST_F(VoiceUpdate, PeriodSumOfZeroKeepsFrequencyAndClearsFlag) {
    channel.period = 1712;
    update(UPDATE_FREQUENCY);
    channel.period = 100;
    channel.period_delta = -100;
    // 100 - 100 makes a period of 0. The frequency keeps 8362 and only UPDATE_FREQUENCY is
    // cleared.
    update(UPDATE_FREQUENCY | UPDATE_VOLUME);
    EXPECT_EQ(voice->frequency, 8362);
    EXPECT_EQ(channel.update_flags, UPDATE_VOLUME);
}

TEST_F(VoiceUpdate, VolumesAndGains) {
    struct Case { int32_t volume, env, fadeout, global, expected, left, right; };
    // The four factors together give 127 at full. Halving the volume gives 63, and any zero factor
    // gives 0. Panning 128 gives each side 63.
    const Case cases[] = {
        {64, 64, 65536, 64, 127, 63, 63},
        {32, 64, 65536, 64, 63, 31, 31},
        {0, 64, 65536, 64, 0, 0, 0},
        {64, 0, 65536, 64, 0, 0, 0},
        {64, 64, 0, 64, 0, 0, 0},
        {64, 64, 65536, 0, 0, 0, 0},
    };
    voice->panning = 128;
    for (const Case& c : cases) {
        channel.volume = c.volume;
        channel.vol_env_out = c.env;
        channel.fadeout_volume = c.fadeout;
        song.global_volume = c.global;
        update(UPDATE_VOLUME);
        EXPECT_EQ(voice->volume, c.expected);
        EXPECT_EQ(voice->volume_copy, c.expected);
        EXPECT_EQ(voice->target_left, c.left);
        EXPECT_EQ(voice->target_right, c.right);
    }
}

TEST_F(VoiceUpdate, PanningWithEnvelope) {
    struct Case { int32_t panning, env, expected; };
    // Envelope 32 keeps the panning and clamps it to 0..255. Away from 32 the reach depends on the
    // panning: 128 reaches both ends, while 200 moves only 32.
    const Case cases[] = {
        {128, 64, 255}, {128, 0, 0}, {200, 64, 232}, {200, 0, 168}, {40, 48, 56},
        {128, 32, 128}, {0, 64, 0}, {255, 0, 255}, {-20, 32, 0}, {300, 32, 255},
    };
    for (const Case& c : cases) {
        channel.panning = c.panning;
        channel.pan_env_out = c.env;
        update(UPDATE_PANNING);
        EXPECT_EQ(voice->panning, c.expected) << c.panning << " " << c.env;
        EXPECT_EQ(voice->panning_copy, c.expected);
    }
}

// Volume uses the panning stored earlier; with both flags the gains follow the new panning.
TEST_F(VoiceUpdate, PanningAndVolumeTogether) {
    channel.panning = 255;
    update(UPDATE_VOLUME | UPDATE_PANNING);
    // Panning 255 with both flags puts all 127 on target_left.
    EXPECT_EQ(voice->target_left, 127);
    EXPECT_EQ(voice->target_right, 0);
    channel.panning = 0;
    channel.volume = 32;
    update(UPDATE_VOLUME);  // still panned left
    EXPECT_EQ(voice->target_left, 63);
    EXPECT_EQ(voice->target_right, 0);
}

TEST_F(VoiceUpdate, TriggerStartsAtOffsetOrFromZero) {
    struct Case { uint32_t offset, start; };
    // Offsets below the loop end are kept. A trigger also clears position_frac and start_offset
    // and sets direction 1.
    const Case cases[] = {{0, 0}, {29, 29}, {30, 0}, {31, 0}};  // loop end 30
    for (const Case& c : cases) {
        voice->start_offset = c.offset;
        voice->position_frac = 99;
        voice->direction = 2;
        voice->current_left = 77;
        update(UPDATE_TRIGGER);
        EXPECT_EQ(voice->sample, &sample);
        EXPECT_EQ(voice->position_int, c.start) << c.offset;
        EXPECT_EQ(voice->position_frac, 0u);
        EXPECT_EQ(voice->start_offset, 0u);
        EXPECT_EQ(voice->direction, 1);
        EXPECT_EQ(voice->current_left, 77);  // gains ramp from where they are
    }
}

TEST_F(VoiceUpdate, StopComesLast) {
    voice->start_offset = 5;
    // The stop applies after the trigger, leaving no sample and zero positions.
    update(UPDATE_TRIGGER | UPDATE_STOP);
    EXPECT_EQ(voice->sample, nullptr);
    EXPECT_EQ(voice->position_int, 0u);
    EXPECT_EQ(voice->start_offset, 0u);
}

TEST_F(VoiceUpdate, MaximumInputsKeepGainsInRange) {
    for (int32_t panning = 0; panning <= 255; panning += 5) {
        for (int32_t env = 0; env <= 64; env += 8) {
            channel.panning = panning;
            channel.pan_env_out = env;
            update(UPDATE_VOLUME | UPDATE_PANNING);
            // Over the whole grid, the two gains never sum above full volume.
            EXPECT_LE(voice->target_left + voice->target_right, 127);
        }
    }
}

}  // namespace
