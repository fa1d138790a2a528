/*
 * Checks how a channel's instrument number and note pick an instrument and a sample: the number
 * indexes song.instruments, the note indexes that instrument's sample_map, and the mapped value
 * picks a sample slot. Whenever a step leads outside what the song holds, the result is
 * silent_instrument or silent_sample.
 */
#include <gtest/gtest.h>

#include "player/channel.h"

namespace {

TEST(ChannelSample, InstrumentAndSampleRule) {
    Sample piano{}, bass{};
    Instrument instruments[2] = {};
    instruments[0].samples[0] = &piano;
    instruments[0].samples[1] = &bass;
    // Slots 2 to 15 hold silent_sample, so only map values 0 and 1 reach the real samples.
    for (int i = 2; i < 16; i++) instruments[0].samples[i] = &silent_sample;
    instruments[0].sample_map[40] = 1;
    // 16 is one past the slots filled above and 255 far beyond them, yet both must give
    // silent_sample.
    instruments[0].sample_map[41] = 16;
    instruments[0].sample_map[42] = 255;
    Song song{};
    song.instruments = instruments;
    song.instrument_count = 2;

    struct Case { uint8_t instrument, note; const Instrument* expected_instrument; const Sample* expected_sample; };
    const Case cases[] = {
        {0, 0, &instruments[0], &piano},
        {0, 40, &instruments[0], &bass},
        {0, 41, &instruments[0], &silent_sample},  // slot 16
        {0, 42, &instruments[0], &silent_sample},
        {1, 0, &instruments[1], &silent_sample},   // empty slot
        {2, 0, &silent_instrument, &silent_sample},  // beyond instrument_count
        {255, 40, &silent_instrument, &silent_sample},
        {0, 200, &instruments[0], &silent_sample},  // note outside the map
    };
    for (const Case& c : cases) {
        Channel channel{};
        channel.instrument = c.instrument;
        channel.note = c.note;
        EXPECT_EQ(channel_instrument(&song, &channel), c.expected_instrument) << int{c.instrument};
        EXPECT_EQ(channel_sample(&song, &channel), c.expected_sample) << int{c.instrument} << " " << int{c.note};
    }
}

}  // namespace
