/*
 * Tests for volume and panning envelope stepping, note fadeout and the instrument's auto-vibrato.
 * EnvelopeFixture copies the given points into the instrument's volume envelope and gives the
 * channel starting outputs of 64 for volume and 32 for panning, with fadeout_volume 65536. ticks()
 * runs one envelopes_tick per call and collects vol_env_out after each, so a test can compare
 * whole sequences of interpolated values. The auto-vibrato tests call auto_vibrato directly on
 * zeroed structs and read period_delta.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "player/channel.h"
#include "player/envelope.h"

namespace {

// A channel as reset_channel leaves it, and an instrument whose volume envelope
// has the given points.
struct EnvelopeFixture {
    Channel channel{};
    Instrument instrument{};
    // Points are stored in list order from index 0, and vol_env_count becomes the list length, so
    // an empty list gives a count of 0.
    EnvelopeFixture(std::initializer_list<EnvelopePoint> points, uint8_t type) {
        uint8_t n = 0;
        for (EnvelopePoint p : points) instrument.vol_env_points[n++] = p;
        instrument.vol_env_count = n;
        instrument.vol_env_type = type;
        channel.vol_env_out = 64;
        channel.pan_env_out = 32;
        channel.fadeout_volume = 65536;
    }
    std::vector<int32_t> ticks(int count) {
        std::vector<int32_t> outs;
        for (int i = 0; i < count; i++) {
            // Clearing the flags before every tick means any flag read afterwards was set by that
            // tick alone.
            channel.update_flags = 0;
            envelopes_tick(&channel, &instrument);
            outs.push_back(channel.vol_env_out);
        }
        return outs;
    }
};

using Outs = std::vector<int32_t>;

TEST(Envelope, SustainHoldsUntilKeyOff) {
    EnvelopeFixture f({{0, 48}, {4, 64}, {8, 44}, {14, 8}}, ENVELOPE_ON | ENVELOPE_SUSTAIN);
    f.instrument.vol_env_sustain = 2;
    // From (0,48) to (4,64) the output rises 4 per tick, then falls 5 per tick to 44 at tick 8,
    // and holds there at sustain point 2 while key_off is 0.
    EXPECT_EQ(f.ticks(11), (Outs{48, 52, 56, 60, 64, 59, 54, 49, 44, 44, 44}));
    f.channel.key_off = 1;
    // After key-off it moves from 44 at tick 8 to 8 at tick 14, which is 6 per tick, and then
    // stays on the last point.
    EXPECT_EQ(f.ticks(9), (Outs{44, 38, 32, 26, 20, 14, 8, 8, 8}));
    EXPECT_EQ(f.channel.vol_env_done, 1);
}

TEST(Envelope, StopsOnLastPoint) {
    EnvelopeFixture f({{0, 48}, {4, 64}, {8, 44}}, ENVELOPE_ON);
    EXPECT_EQ(f.ticks(11), (Outs{48, 52, 56, 60, 64, 59, 54, 49, 44, 44, 44}));
    EXPECT_EQ(f.channel.vol_env_done, 1);
    EXPECT_EQ(f.channel.vol_env_tick, 8);  // the last point does not advance the tick
}

// The loop test comes before the last-point and sustain tests.
TEST(Envelope, LoopEndingOnLastPointKeepsLooping) {
    // Runs once without and once with the sustain bit, whose point equals the loop end; both runs
    // must give the same output.
    for (int sustain_bit : {0, int{ENVELOPE_SUSTAIN}}) {
        EnvelopeFixture f({{0, 48}, {4, 64}, {8, 44}}, static_cast<uint8_t>(ENVELOPE_ON | ENVELOPE_LOOP | sustain_bit));
        f.instrument.vol_env_loop_start = 1;
        f.instrument.vol_env_loop_end = 2;
        f.instrument.vol_env_sustain = 2;
        // On reaching point 2 the output jumps back to point 1 (64) instead of showing 44, so the
        // four-tick stretch 64, 59, 54, 49 repeats and the envelope is never done.
        EXPECT_EQ(f.ticks(16), (Outs{48, 52, 56, 60, 64, 59, 54, 49, 64, 59, 54, 49, 64, 59, 54, 49}));
        EXPECT_EQ(f.channel.vol_env_done, 0);
    }
}

TEST(Envelope, PointAtPassedTickIsNeverReached) {
    // The first two points share tick 0, and the output stays at 10 on every tick, never moving
    // toward the point at tick 4.
    EnvelopeFixture f({{0, 10}, {0, 50}, {4, 20}}, ENVELOPE_ON);
    EXPECT_EQ(f.ticks(8), (Outs{10, 10, 10, 10, 10, 10, 10, 10}));
}

TEST(Envelope, OffOrDoneEnvelopesDoNotMove) {
    // With type 0 the output keeps the fixture's starting 64.
    EnvelopeFixture f({{0, 48}, {4, 64}}, 0);
    EXPECT_EQ(f.ticks(2), (Outs{64, 64}));
    f.instrument.vol_env_type = ENVELOPE_ON;
    // An envelope that is on but already done must set no update flags.
    f.channel.vol_env_done = 1;
    f.channel.update_flags = 0;
    envelopes_tick(&f.channel, &f.instrument);
    EXPECT_EQ(f.channel.update_flags, 0);
}

TEST(Envelope, PanningUsesItsOwnStateAndFlag) {
    // The volume envelope is empty and off, so only panning moves: 0 to 64 over 2 ticks gives 0,
    // 32, 64, with UPDATE_PANNING alone set on every tick.
    EnvelopeFixture f({}, 0);
    f.instrument.pan_env_points[0] = {0, 0};
    f.instrument.pan_env_points[1] = {2, 64};
    f.instrument.pan_env_count = 2;
    f.instrument.pan_env_type = ENVELOPE_ON;
    Outs outs;
    for (int i = 0; i < 3; i++) {
        f.channel.update_flags = 0;
        envelopes_tick(&f.channel, &f.instrument);
        EXPECT_EQ(f.channel.update_flags, UPDATE_PANNING);
        outs.push_back(f.channel.pan_env_out);
    }
    EXPECT_EQ(outs, (Outs{0, 32, 64}));
    EXPECT_EQ(f.channel.pan_env_done, 1);
    EXPECT_EQ(f.channel.vol_env_out, 64);
}

// Indices beyond the points in use must not reach outside the instrument's arrays.
TEST(Envelope, LoopStartOutsideThePointsIsIgnored) {
    EnvelopeFixture f({{0, 48}, {4, 64}, {8, 44}}, ENVELOPE_ON | ENVELOPE_LOOP);
    // A loop start of 200 is far past the 3 points in use, so the envelope stops on its last point
    // as if it had no loop.
    f.instrument.vol_env_loop_start = 200;
    f.instrument.vol_env_loop_end = 2;
    EXPECT_EQ(f.ticks(10).back(), 44);
    EXPECT_EQ(f.channel.vol_env_done, 1);
}

// After key-off, 1024 comes off fadeout_volume each tick: 65536 / 1024 = 64 ticks to reach 0, and
// the value then stays at 0 instead of wrapping.
TEST(Fadeout, ReleasedNoteReachesZeroAfter64Ticks) {
    EnvelopeFixture f({}, 0);
    f.instrument.fadeout = 1024;  // 512 in the file
    f.ticks(3);
    EXPECT_EQ(f.channel.fadeout_volume, 65536);
    f.channel.key_off = 1;
    f.ticks(63);
    EXPECT_EQ(f.channel.fadeout_volume, 1024);
    f.ticks(1);
    EXPECT_EQ(f.channel.fadeout_volume, 0);
    f.ticks(1);
    EXPECT_EQ(f.channel.fadeout_volume, 0);
}

struct VibratoCase {
    uint8_t type;
    int32_t position, value;  // the waveform value, as depth 64 without sweep adds it
};

// Each case starts from zeroed structs, so rate and sweep are 0 and the position does not move
// before it is read; period_delta is the raw waveform value at depth 64.
TEST(AutoVibrato, Waveforms) {
    const VibratoCase cases[] = {
        {0, 0, 0},    {0, 64, 63},   {0, 192, -63}, {0, 32, 45},  {0, 128, 0},
        {1, 0, 64},   {1, 127, 64},  {1, 128, -64}, {1, 255, -64},
        {2, 0, 0},    {2, 127, -64}, {2, 128, 64},  {2, 255, 0},
        {3, 0, 0},    {3, 1, 0},     {3, 128, 64},  {3, 129, -64}, {3, 255, -1},
        {7, 64, 63},  // undefined types play the sine
    };
    for (const VibratoCase& c : cases) {
        Channel channel{};
        Instrument instrument{};
        instrument.autovib_type = c.type;
        instrument.autovib_depth = 64;
        channel.autovib_position = c.position;
        auto_vibrato(&channel, &instrument);
        EXPECT_EQ(channel.period_delta, c.value) << int{c.type} << " at " << c.position;
        EXPECT_EQ(channel.update_flags, UPDATE_FREQUENCY);
    }
}

// The rate of 100 is added after each read and the position wraps at 256: 0, 100, 200, then 300 -
// 256 = 44, ending at 144.
TEST(AutoVibrato, SquareFollowsPositionAndRate) {
    Channel channel{};
    Instrument instrument{};
    instrument.autovib_type = 1;
    instrument.autovib_depth = 16;
    instrument.autovib_rate = 100;
    Outs deltas;
    for (int i = 0; i < 4; i++) {
        channel.period_delta = 0;
        auto_vibrato(&channel, &instrument);
        deltas.push_back(channel.period_delta);
    }
    EXPECT_EQ(deltas, (Outs{16, 16, -16, 16}));  // positions 0, 100, 200, 44
    EXPECT_EQ(channel.autovib_position, 144);
}

// With sweep 4 the depth ramps as sweep_count / 4 of 64: 0, 16, 32, 48, then full 64, and the
// count stops at 4.
TEST(AutoVibrato, SweepRisesOverItsTicks) {
    Channel channel{};
    Instrument instrument{};
    instrument.autovib_type = 1;
    instrument.autovib_depth = 64;
    instrument.autovib_sweep = 4;
    Outs deltas;
    for (int i = 0; i < 6; i++) {
        channel.period_delta = 0;
        auto_vibrato(&channel, &instrument);
        deltas.push_back(channel.period_delta);
    }
    EXPECT_EQ(deltas, (Outs{0, 16, 32, 48, 64, 64}));
    EXPECT_EQ(channel.autovib_sweep_count, 4);
}

// Type 0 at position 0 reads 0, and a rate of 0 keeps it there.
TEST(AutoVibrato, RateZeroSineAddsNothing) {
    Channel channel{};
    Instrument instrument{};
    instrument.autovib_depth = 15;
    for (int i = 0; i < 3; i++) auto_vibrato(&channel, &instrument);
    EXPECT_EQ(channel.period_delta, 0);
    EXPECT_EQ(channel.autovib_position, 0);
}

}  // namespace
