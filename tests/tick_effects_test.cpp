/*
 * Checks the player's tick-by-tick effects by building a small song with the player_song helpers,
 * placing cells, calling player_start and then advancing with player_ticks. After each tick the
 * tests read one Channel field from the global channel_table. per_tick runs that loop and reads
 * the field through a ChannelValue accessor, so a case table can choose which field to compare.
 * Vibrato and tremolo are also called directly on a zeroed Channel to check one step without the
 * player.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/voice.h"
#include "player/channel.h"
#include "player/modulation.h"
#include "support/player_song.h"

static constexpr uint8_t C4 = 49;  // cell note of C-4

typedef std::vector<int32_t> Values;
// A plain function pointer, so the accessors must be capture-free functions; that is what lets
// them sit inside the aggregate Case tables.
typedef int32_t (*ChannelValue)(const Channel& channel);

// One value of channel c after each of the next n ticks.
static Values per_tick(PlayerSong* p, int32_t n, ChannelValue value, int32_t c = 0) {
    Values values;
    for (int32_t i = 0; i < n; i++) {
        // The tick runs before the read, so values[0] is the state after the row's first tick.
        player_ticks(p, 1);
        values.push_back(value(channel_table[c]));
    }
    return values;
}

static int32_t period_delta(const Channel& ch) { return ch.period_delta; }
static int32_t period(const Channel& ch) { return ch.period; }
static int32_t volume(const Channel& ch) { return ch.volume; }
static int32_t volume_delta(const Channel& ch) { return ch.volume_delta; }
static int32_t panning(const Channel& ch) { return ch.panning; }

TEST(TickEffects, ArpeggioInBothTables) {
    // With flags 1 each semitone is 64 units, so 0x37 gives 3 x 64 = 192 and 7 x 64 = 448, cycling
    // base, x, y on successive ticks. With flags 0 the deltas are Amiga period differences, which
    // are negative for higher notes.
    struct Case { int16_t flags; uint8_t parameter; Values deltas; };
    const Case cases[] = {
        {1, 0x37, {0, 192, 448, 0, 192, 448}},
        {1, 0x00, {0, 0, 0, 0, 0, 0}},
        {0, 0x37, {0, -273, -570, 0, -273, -570}},  // Amiga: periods of D#-4 and G-4 less C-4's
    };
    for (const Case& c : cases) {
        PlayerSong p;
        player_song_init(&p, 1, {4});
        p.song.flags = c.flags;
        player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0, 0, c.parameter};
        player_start(&p);
        EXPECT_EQ(per_tick(&p, 6, period_delta), c.deltas) << c.flags << " " << int(c.parameter);
    }
}

TEST(TickEffects, PortamentosAndSlides) {
    struct Case { const char* what; uint8_t volume_column, effect, parameter; ChannelValue value; Values expected; };
    // Effect-column slides skip tick 0 but volume-column slides do not. Up 0x02 would move 8 a
    // tick but stops at 56, while down 0x10 moves 0x10 x 4 = 64 with no limit. A12 uses only the
    // high nibble, and A0F stops at 0 after 40, 25, 10. The 0x7F and 0x68 cases start from 48, the
    // volume implied by 63 - 15 and 40 + 8.
    const Case cases[] = {
        {"portamento up stops at 56", 0, 1, 0x02, period, {60, 56, 56, 56}},
        {"portamento down has no limit", 0, 2, 0x10, period, {60, 124, 188, 252}},
        {"volume slide up by the high nibble only", 0x38, 0xA, 0x12, volume, {40, 41, 42, 43}},
        {"volume slide down", 0x38, 0xA, 0x0F, volume, {40, 25, 10, 0}},
        {"volume column slide up, first tick too", 0x7F, 0, 0, volume, {63, 64, 64, 64}},
        {"volume column slide down", 0x68, 0, 0, volume, {40, 32, 24, 16}},
    };
    for (const Case& c : cases) {
        PlayerSong p;
        player_song_init(&p, 1, {4});
        p.sample.relative_note = 24;  // B-7 + 24 with finetune 8: period 60
        p.sample.finetune = 8;
        player_cell(&p, 0, 0, 0) = Cell{96, 1, c.volume_column, c.effect, c.parameter};
        player_start(&p);
        EXPECT_EQ(per_tick(&p, 4, c.value), c.expected) << c.what;
    }
}

// C-0 to B-7 at 1020 period units a tick: five full steps, then exactly the target.
TEST(TickEffects, TonePortamentoAtSpeed255StopsOnTheTarget) {
    PlayerSong p;
    player_song_init(&p, 1, {4});
    player_cell(&p, 0, 0, 0) = Cell{1, 1, 0, 0, 0};
    // 0xFF moves 4 x 255 = 1020 period units a tick toward B-7.
    player_cell(&p, 0, 1, 0) = Cell{96, 0, 0, 3, 0xFF};
    player_cell(&p, 0, 2, 0) = Cell{0, 0, 0, 3, 0x00};
    player_start(&p);
    // Skips row 0; the expected values show six ticks a row, so the twelve reads cover rows 1 and
    // 2.
    player_ticks(&p, 6);
    // Row 1 holds 7680 on tick 0, then takes five steps to 2580. Row 2's 3-00 reuses 0xFF, but
    // 2580 - 1020 = 1560 would pass the target, so the period lands on 1600 and stays there.
    EXPECT_EQ(per_tick(&p, 12, period),
              (Values{7680, 6660, 5640, 4620, 3600, 2580, 2580, 1600, 1600, 1600, 1600, 1600}));
}

TEST(Vibrato, SineQuarterWaveMirroredAndSigned) {
    const int32_t quarter[] = {0, 25, 49, 74, 97, 120, 142, 162, 181, 197, 212, 225, 236, 244, 251, 254, 255};
    // k and 32 - k check the mirror around the peak of 255 at 16; -k checks that negative
    // positions return the same magnitude.
    for (int32_t k = 0; k <= 16; k++) {
        EXPECT_EQ(vibrato_sine(k), quarter[k]) << k;
        EXPECT_EQ(vibrato_sine(32 - k), quarter[k]) << k;
        EXPECT_EQ(vibrato_sine(-k), quarter[k]) << k;
    }
    EXPECT_EQ(vibrato_sine(-32), 0);
}

TEST(Vibrato, OffsetClearsLowBitsAndFallsOnThePositiveHalf) {
    struct Case { int8_t position; uint8_t depth; int32_t delta; };
    // The delta is -(depth x sine) >> 5 with the two low bits cleared. Position 16 at depth 15
    // gives 3825 >> 5 = 119, which becomes 116. Position 31 reads the sine of 1, which is 25, so
    // 375 >> 5 = 11 becomes 8.
    const Case cases[] = {
        {8, 4, -20},  // (4 x 181) >> 5 = 22, low bits cleared
        {-8, 4, 20}, {0, 15, 0}, {16, 15, -116}, {-16, 15, 116}, {-32, 15, 0}, {31, 15, -8},
    };
    for (const Case& c : cases) {
        Channel ch = {};
        ch.vibrato_position = c.position;
        ch.vibrato_depth = c.depth;
        ch.vibrato_speed = 9;
        // 1000 shows that vibrato replaces period_delta rather than adding to it, and speed 9
        // shows that vibrato() alone does not move the position.
        ch.period_delta = 1000;
        vibrato(&ch);
        EXPECT_EQ(ch.period_delta, c.delta) << int(c.position);
        EXPECT_EQ(ch.vibrato_position, c.position) << "vibrato alone keeps its position";
    }
}

// 4xy shows the offset on the first tick without moving; later ticks move by 8.
TEST(Vibrato, RowAtSpeed8Depth4) {
    PlayerSong p;
    player_song_init(&p, 1, {4});
    player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0, 4, 0x84};
    player_start(&p);
    EXPECT_EQ(per_tick(&p, 6, period_delta), (Values{0, 0, -20, -28, -20, 0}));
    // Each tick reads the offset and then moves 8, so the reads are at positions 0, 0, 8, 16, 24
    // and -32. The move from 24 wraps to -32, and five moves end on -24.
    EXPECT_EQ(channel_table[0].vibrato_position, -24);
}

TEST(Tremolo, OffsetKeepsTheVolumeInRange) {
    struct Case { int32_t volume; int8_t position; uint8_t depth; int32_t delta; int8_t next_position; };
    // The delta is depth x sine >> 6 and rises with positive positions: position 4 at depth 7
    // gives 7 x 97 >> 6 = 10. It is cut so that the volume stays within 0..64. Unlike vibrato,
    // tremolo advances the position by its speed, and 28 + 8 wraps to -28.
    const Case cases[] = {
        {60, 4, 7, 4, 12},     // +10 would pass 64
        {30, 4, 7, 10, 12},
        {30, -4, 7, -10, 4},
        {5, -4, 7, -5, 4},     // -10 would pass 0
        {64, 0, 15, 0, 8},
        {0, 28, 15, 22, -28},  // past 31 the position wraps to the negative half
    };
    for (const Case& c : cases) {
        Channel ch = {};
        ch.volume = c.volume;
        ch.tremolo_position = c.position;
        ch.tremolo_depth = c.depth;
        ch.tremolo_speed = 8;
        tremolo(&ch);
        EXPECT_EQ(ch.volume_delta, c.delta) << c.volume << " " << int(c.position);
        EXPECT_EQ(ch.tremolo_position, c.next_position) << c.volume << " " << int(c.position);
        EXPECT_EQ(ch.volume, c.volume);
    }
}

// T21: three audible ticks, two muted, across rows; T00 keeps the cycle.
TEST(Tremor, OnThreeOffTwoRunsAcrossRows) {
    PlayerSong p;
    player_song_init(&p, 1, {4});
    player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0, 29, 0x21};
    player_cell(&p, 0, 1, 0) = Cell{0, 0, 0, 29, 0x00};
    player_start(&p);
    // T21 gives 3 audible ticks and 2 muted ones, and each muted tick takes the whole 48 off. The
    // new row at tick 6 keeps the cycle running rather than restarting it.
    EXPECT_EQ(per_tick(&p, 12, volume_delta), (Values{0, 0, 0, -48, -48, 0, 0, 0, -48, -48, 0, 0}));
}

TEST(MultiRetrig, R81RestartsOnEveryLaterTickAtTheSameVolume) {
    PlayerSong p;
    player_song_init(&p, 1, {4});
    player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0, 27, 0x81};
    player_start(&p);
    // Tick 0 plays the note. Each later tick must restart the voice, which the check sees as the
    // planted position 99 returning to 0.
    player_ticks(&p, 1);
    for (int32_t tick = 1; tick < 6; tick++) {
        voice_table[0].position_int = 99;
        player_ticks(&p, 1);
        EXPECT_EQ(voice_table[0].position_int, 0u) << tick;
        EXPECT_EQ(channel_table[0].volume, 48) << tick;
    }
}

TEST(MultiRetrig, VolumeChangesFromForty) {
    // Indexed by the high nibble x after one retrigger from 40. Nibbles 1 to 5 subtract 1, 2, 4, 8
    // and 16, 6 takes two thirds (26), 7 halves and 8 keeps the volume. Nibbles 9 to 13 add 1 to
    // 16, 14 gives 60, and 15 doubles to 80, which is held at 64. Index 0 is unused.
    const int32_t expected[16] = {40, 39, 38, 36, 32, 24, 26, 20, 40, 41, 42, 44, 48, 56, 60, 64};
    for (uint8_t x = 1; x < 16; x++) {
        PlayerSong p;
        player_song_init(&p, 1, {4});
        // Speed 2 leaves exactly one retrigger tick in the row, and volume column 0x38 sets the
        // starting 40.
        p.song.default_speed = 2;
        player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0x38, 27, (uint8_t)(x << 4 | 1)};
        player_start(&p);
        player_ticks(&p, 2);
        EXPECT_EQ(channel_table[0].volume, expected[x]) << int(x);
    }
}

TEST(GlobalVolumeSlide, EveryChannelWithHSlides) {
    // Effect 16 sets the global volume on tick 0 and effect 17 slides it from tick 1 on. In the
    // first case the -2 a tick needs channel 1's H00 to slide by 1 as well.
    struct Case { const char* what; Cell first, second; Values volumes; };
    const Case cases[] = {
        {"two channels slide twice", {0, 0, 0, 17, 0x01}, {0, 0, 0, 17, 0x00}, {64, 62, 60, 58, 56, 54}},
        {"up by the high nibble", {0, 0, 0, 16, 0x20}, {0, 0, 0, 17, 0x31}, {32, 35, 38, 41, 44, 47}},
        {"at most 64", {0, 0, 0, 16, 0x3F}, {0, 0, 0, 17, 0xF0}, {63, 64, 64, 64, 64, 64}},
    };
    for (const Case& c : cases) {
        PlayerSong p;
        player_song_init(&p, 2, {4});
        player_cell(&p, 0, 0, 0) = c.first;
        player_cell(&p, 0, 0, 1) = c.second;
        player_start(&p);
        Values volumes;
        for (int32_t i = 0; i < 6; i++) {
            player_ticks(&p, 1);
            volumes.push_back(p.song.global_volume);
        }
        EXPECT_EQ(volumes, c.volumes) << c.what;
    }
}

TEST(PanningSlides, VolumeColumnPassesTheLimitsEffectPStopsAtThem) {
    // Volume-column Ex and Dx slide by 15 from tick 0 and pass 0 and 255. Effect 25 skips tick 0,
    // stops at the limits and uses only the high nibble when both nibbles are set.
    struct Case { const char* what; int32_t start; uint8_t volume_column, effect, parameter; Values pannings; };
    const Case cases[] = {
        {"volume column right", 250, 0xEF, 0, 0, {265, 280, 295, 310}},
        {"volume column left", 5, 0xDF, 0, 0, {-10, -25, -40, -55}},
        {"P right stops at 255", 250, 0, 25, 0xF0, {250, 255, 255, 255}},
        {"P left stops at 0", 5, 0, 25, 0x0F, {5, 0, 0, 0}},
        {"P by the high nibble only", 100, 0, 25, 0x23, {100, 102, 104, 106}},
    };
    for (const Case& c : cases) {
        PlayerSong p;
        player_song_init(&p, 1, {4});
        p.sample.panning = c.start;
        player_cell(&p, 0, 0, 0) = Cell{C4, 1, c.volume_column, c.effect, c.parameter};
        player_start(&p);
        EXPECT_EQ(per_tick(&p, 4, panning), c.pannings) << c.what;
    }
}
