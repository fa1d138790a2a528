/*
 * Drives the sequencer tick by tick over small in-memory songs and checks where playback goes:
 * tick length per BPM, row ticks under speed changes, order progression through pattern ends and
 * restart positions, missing patterns, and pattern jump and break effects across channels. Each
 * test builds a PlayerSong with player_song_init, fills cells through player_cell, resets with
 * player_start, then calls sequencer_tick directly through rows_played or player_ticks. The last
 * two tests feed odd or random cells and rely on the sanitizers to report any access outside the
 * tables.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "player/channel.h"
#include "player/sequencer.h"
#include "support/player_song.h"

typedef std::vector<std::pair<int32_t, int32_t>> Rows;

// The (order, row) of every row tick among the next n ticks.
static Rows rows_played(PlayerSong* p, int32_t n) {
    Rows rows;
    for (int32_t i = 0; i < n; i++) {
        // Sampled before the call because sequencer_tick advances song.tick; the position read
        // afterwards is what the tests expect as the row that tick played, so the first tick of a
        // fresh song records (0, 0).
        bool row_tick = p->song.tick == 0;
        sequencer_tick(&p->song);
        if (row_tick) rows.push_back({p->song.order, p->song.row});
    }
    return rows;
}

TEST(SetBpm, TickFramesAt44100) {
    struct Case { int32_t bpm, frames, stored; };
    // The expected frames match 44100 × 5 / (2 × bpm) rounded down: 125 BPM gives 220500 / 250 =
    // 882, and 144 BPM gives 765.6, kept as 765.
    const Case cases[] = {
        {144, 765, 144}, {150, 735, 150}, {125, 882, 125}, {32, 3445, 32}, {255, 432, 255},
        {31, 3445, 32},  // below the format's range: raised to 32
        {0, 3445, 32},   // would divide by zero
        {-7, 3445, 32},
    };
    PlayerSong p;
    player_song_init(&p, 1, {64});
    player_start(&p);
    for (const Case& c : cases) {
        set_bpm(&p.song, c.bpm);
        EXPECT_EQ(p.song.tick_frames, c.frames) << c.bpm;
        EXPECT_EQ(p.song.bpm, c.stored) << c.bpm;
    }
}

TEST(SequencerClock, SpeedsOneAndZeroMakeEveryTickARowTick) {
    for (uint8_t speed : {1, 0}) {
        PlayerSong p;
        player_song_init(&p, 1, {64});
        player_cell(&p, 0, 0, 0) = Cell{0, 0, 0, 0xF, speed};
        // A volume slide would change the volume on any later tick.
        for (int32_t row = 1; row < 4; row++) player_cell(&p, 0, row, 0) = Cell{0, 0, 0, 0xA, 0x10};
        player_start(&p);
        EXPECT_EQ(rows_played(&p, 4), (Rows{{0, 0}, {0, 1}, {0, 2}, {0, 3}})) << int(speed);
        EXPECT_EQ(p.song.tick, 0);
        // Channel 0's volume stays 0 only if no tick after a row tick ran, since the volume slides
        // on rows 1 to 3 act on those later ticks.
        EXPECT_EQ(channel_table[0].volume, 0) << int(speed);
    }
}

TEST(SequencerClock, SpeedChangeTakesEffectAtTheEndOfItsTick) {
    PlayerSong p;
    player_song_init(&p, 1, {64});
    player_cell(&p, 0, 1, 0) = Cell{0, 0, 0, 0xF, 2};
    player_start(&p);
    // Row 0 runs 6 ticks at the default speed; the speed 2 set on row 1 already governs row 1, so
    // rows 1 and 2 take 2 ticks each and 10 ticks give exactly three row ticks.
    EXPECT_EQ(rows_played(&p, 6 + 2 + 2), (Rows{{0, 0}, {0, 1}, {0, 2}}));
}

TEST(SequencerClock, PatternEndsLeadThroughTheOrdersToTheRestartPosition) {
    PlayerSong p;
    player_song_init(&p, 1, {32, 64, 2, 2, 2});
    p.song.default_speed = 1;
    p.song.restart_position = 3;
    player_start(&p);
    // At speed 1 every tick is a row tick: 32 + 64 rows for orders 0 and 1, 6 rows through orders
    // 2 to 4, then 4 more after the return to order 3.
    Rows rows = rows_played(&p, 32 + 64 + 6 + 4);
    EXPECT_EQ(rows[31], std::make_pair(0, 31));
    EXPECT_EQ(rows[32], std::make_pair(1, 0));
    EXPECT_EQ(rows[95], std::make_pair(1, 63));
    EXPECT_EQ(Rows(rows.begin() + 96, rows.end()),
              (Rows{{2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}}));
}

// Orders, restart positions and patterns outside the song's data continue at order 0
// or play as a single empty row, never outside a table.
TEST(SequencerClock, OutOfRangeOrdersContinueAtZero) {
    // 5 equals the song length and 200 and -1 lie outside it; in each case the fifth one-row order
    // wraps to order 0, so the sixth row tick is (0, 0).
    for (int16_t restart : {5, 200, -1}) {
        PlayerSong p;
        player_song_init(&p, 1, {1, 1, 1, 1, 1});
        p.song.default_speed = 1;
        p.song.restart_position = restart;
        player_start(&p);
        Rows rows = rows_played(&p, 6);
        EXPECT_EQ(rows[5], std::make_pair(0, 0)) << restart;
    }
    PlayerSong p;
    player_song_init(&p, 1, {2, 2, 2});
    // Order 1 then plays as a single empty row, (1, 0), before order 2 starts.
    p.song.orders[1] = 7;  // no such pattern
    p.song.default_speed = 1;
    player_start(&p);
    EXPECT_EQ(rows_played(&p, 5), (Rows{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}}));
}

TEST(SequencerClock, JumpsAndBreaksAcrossChannels) {
    struct Case {
        const char* what;
        int32_t from_order;
        Cell first, second;  // channels 0 and 1 of the row
        int32_t order, row;  // where the next row tick goes
    };
    const Cell none = {};
    // The cases read D's parameter as two decimal digits, high nibble × 10 + low, so 0x1F gives 10
    // + 15 = 25; a row above 63, or past the next pattern's rows such as 40 in order 2's 32 rows,
    // starts that pattern at row 0.
    auto d = [](uint8_t p) { return Cell{0, 0, 0, 0xD, p}; };
    auto b = [](uint8_t p) { return Cell{0, 0, 0, 0xB, p}; };
    const Case cases[] = {
        {"D15 breaks to row 15", 0, d(0x15), none, 1, 15},
        {"D1F counts 10 x 1 + 15", 0, d(0x1F), none, 1, 25},
        {"D70 is above 63", 0, d(0x70), none, 1, 0},
        {"D on the last order wraps to 0, not the restart", 3, d(0x04), none, 0, 4},
        {"D past the next pattern's 32 rows", 1, d(0x40), none, 2, 0},
        {"B02 jumps to row 0", 0, b(0x02), none, 2, 0},
        {"B beyond the song length", 0, b(0x09), none, 0, 0},
        {"B then D keeps B's order", 0, b(0x03), d(0x05), 3, 5},
        {"D then B starts B's order at 0", 0, d(0x05), b(0x03), 3, 0},
        {"B then D past the pattern end", 0, b(0x02), d(0x40), 2, 0},
    };
    for (const Case& c : cases) {
        PlayerSong p;
        // Order 2 plays the 32-row pattern; restart position 2 lets the cases show that a break
        // off the last order wraps to order 0, not to the restart.
        player_song_init(&p, 2, {64, 64, 32, 64});
        p.song.restart_position = 2;
        p.song.default_speed = 1;
        player_cell(&p, c.from_order, 0, 0) = c.first;
        player_cell(&p, c.from_order, 0, 1) = c.second;
        player_start(&p);
        // Set after player_start, which clears it to -1, so the first row tick begins at
        // from_order.
        p.song.next_order = c.from_order;
        Rows rows = rows_played(&p, 2);
        EXPECT_EQ(rows[0], std::make_pair(c.from_order, 0)) << c.what;
        EXPECT_EQ(rows[1], std::make_pair(c.order, c.row)) << c.what;
    }
}

// More channels than the table holds, notes past B-7 and unknown effect numbers are
// ignored rather than read or written outside a table.
TEST(SequencerClock, OddCellsStayInsideTheTables) {
    PlayerSong p;
    player_song_init(&p, 40, {4});
    // Effect 0xC with 0x20 asks for volume 32 on all 40 channels; the check on channel 31 shows
    // the channels inside channel_table took it.
    for (int32_t c = 0; c < 40; c++) player_cell(&p, 0, 0, c) = Cell{1, 1, 0x40, 0xC, 0x20};
    player_cell(&p, 0, 1, 0) = Cell{120, 0, 0, 36, 0xFF};
    player_cell(&p, 0, 2, 0) = Cell{254, 0, 0, 255, 0xFF};
    player_start(&p);
    player_ticks(&p, 3 * 6);
    EXPECT_EQ(channel_table[0].note, 0);
    EXPECT_EQ(channel_table[31].volume, 32);
}

// Songs of random cells, envelopes and sample tuning: under the sanitizers, nothing
// is read or written outside the song, the tables or the channels.
TEST(SequencerClock, RandomCellsStayInsideTheData) {
    for (uint32_t seed = 0; seed < 20; seed++) {
        std::mt19937 rng(seed);
        PlayerSong p;
        player_song_init(&p, 4, {64, 16, 1, 33});
        // Odd seeds set flags bit 0 and even seeds clear it, so both settings are played.
        p.song.flags = seed & 1;
        p.sample.relative_note = (int8_t)rng();
        p.sample.finetune = (int8_t)rng();
        Instrument& in = p.instrument;
        in.vol_env_count = in.pan_env_count = 3;
        in.vol_env_type = rng() & 7;
        in.pan_env_type = rng() & 7;
        for (int32_t i = 0; i < 3; i++) {
            in.vol_env_points[i] = {(uint16_t)(rng() & 255), (uint16_t)(rng() % 65)};
            in.pan_env_points[i] = {(uint16_t)(rng() & 255), (uint16_t)(rng() % 65)};
        }
        in.autovib_type = rng() & 3;
        in.autovib_depth = rng() & 15;
        in.autovib_rate = (uint8_t)rng();
        // About half the cells, chosen by the seed, get five random bytes, reaching notes,
        // instruments and effects far beyond what the song defines.
        for (std::vector<Cell>& cells : p.cells)
            for (Cell& c : cells)
                if (rng() & 1) c = Cell{(uint8_t)rng(), (uint8_t)rng(), (uint8_t)rng(), (uint8_t)rng(), (uint8_t)rng()};
        player_start(&p);
        player_ticks(&p, 5000);
        // Apart from the sanitizer reports, the only direct check is that the order stays inside
        // the song after 5000 ticks.
        EXPECT_GE(p.song.order, 0);
        EXPECT_LT(p.song.order, p.song.song_length);
    }
}
