/*
 * Tests the player's row processing and the volume column handler. Each ProcessRow test builds a
 * one-channel song with player_song_init, fills cells through player_cell, calls player_start and
 * then advances with player_ticks. The results are read from the global channel_table and
 * voice_table. With the song's default speed, six ticks finish a row, so the seventh tick
 * processes the next row. VolumeColumn instead calls volume_column directly on a local Channel.
 */
#include <gtest/gtest.h>

#include "audio/voice.h"
#include "player/channel.h"
#include "player/volume_column.h"
#include "support/player_song.h"

// The channel stores notes 0-based, so this cell is held as note 48.
static constexpr uint8_t C4 = 49;  // cell note of C-4, 0-based note 48

// With no instrument on a fresh channel, the note and period are still set and the voice is given
// the song's sample. The envelope output and fadeout volume stay 0, however, so the voice volume
// is 0.
TEST(ProcessRow, NoteOnAFreshChannelWithoutInstrumentIsSilent) {
    PlayerSong p;
    player_song_init(&p, 1, {4});
    player_cell(&p, 0, 0, 0) = Cell{C4, 0, 0, 0, 0};
    player_start(&p);
    player_ticks(&p, 1);
    const Channel& ch = channel_table[0];
    EXPECT_EQ(ch.instrument, 0);
    EXPECT_EQ(ch.note, 48);
    EXPECT_EQ(ch.period, 4608);
    EXPECT_EQ(ch.vol_env_out, 0);
    EXPECT_EQ(ch.fadeout_volume, 0);
    EXPECT_EQ(voice_table[0].sample, &p.sample);
    EXPECT_EQ(voice_table[0].volume, 0);
}

// The instrument is stored 0-based, as 19. With no such instrument, volume and panning are 0 and
// the voice plays silent_sample.
TEST(ProcessRow, InstrumentBeyondTheSongPlaysTheSilentSample) {
    PlayerSong p;
    player_song_init(&p, 1, {4});
    player_cell(&p, 0, 0, 0) = Cell{C4, 20, 0, 0, 0};
    player_start(&p);
    player_ticks(&p, 1);
    const Channel& ch = channel_table[0];
    EXPECT_EQ(ch.instrument, 19);
    EXPECT_EQ(ch.volume, 0);
    EXPECT_EQ(ch.panning, 0);
    EXPECT_EQ(voice_table[0].sample, &silent_sample);
}

// Six ticks cover row 0, and the seventh processes row 1's key-off. On that tick the fadeout
// volume drops once by the instrument's 1024 from 65536.
TEST(ProcessRow, KeyOffWithAnInstrumentStaysReleased) {
    PlayerSong p;
    player_song_init(&p, 1, {4});
    p.instrument.fadeout = 1024;
    player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0, 0, 0};
    player_cell(&p, 0, 1, 0) = Cell{KEY_OFF_NOTE, 1, 0, 0, 0};
    player_start(&p);
    player_ticks(&p, 6);
    EXPECT_EQ(channel_table[0].key_off, 0);
    EXPECT_EQ(channel_table[0].vol_env_out, 64);
    player_ticks(&p, 1);
    EXPECT_EQ(channel_table[0].key_off, 1);
    EXPECT_EQ(channel_table[0].vol_env_out, 0);  // no volume envelope: silent at once
    EXPECT_EQ(channel_table[0].fadeout_volume, 65536 - 1024);
    EXPECT_EQ(channel_table[0].period, 4608);  // the note is not replayed
}

// The volume column byte 0x20 gives volume 16 on row 0. On row 1, tone portamento with the note an
// octave up only sets note_period and porta_target to 3840, leaving period at 4608. The row takes
// neither the missing instrument 2 nor a trigger, so position 123 survives. The next tick slides
// the period by 64, four times the parameter 0x10.
TEST(ProcessRow, ToneportamentoRowKeepsNoteInstrumentAndSample) {
    PlayerSong p;
    player_song_init(&p, 1, {4});
    player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0x20, 0, 0};
    // Instrument 2 does not exist; in a tone-portamento row it is not taken.
    player_cell(&p, 0, 1, 0) = Cell{C4 + 12, 2, 0, 3, 0x10};
    player_start(&p);
    player_ticks(&p, 6);
    EXPECT_EQ(channel_table[0].volume, 16);
    voice_table[0].position_int = 123;
    player_ticks(&p, 1);
    const Channel& ch = channel_table[0];
    EXPECT_EQ(ch.note, 48);
    EXPECT_EQ(ch.instrument, 0);
    EXPECT_EQ(ch.note_period, 3840);
    EXPECT_EQ(ch.porta_target, 3840);
    EXPECT_EQ(ch.period, 4608);
    EXPECT_EQ(ch.volume, 48);  // reset from the sample that keeps playing
    EXPECT_EQ(ch.update_flags & UPDATE_TRIGGER, 0);
    EXPECT_EQ(voice_table[0].position_int, 123u);
    EXPECT_EQ(voice_table[0].sample, &p.sample);
    player_ticks(&p, 1);
    EXPECT_EQ(ch.period, 4608 - 64);
}

// Flags 1 gives 64 period units per semitone: 12 semitones up is 4608 - 768 = 3840, and note 1 is
// 4608 + 48 * 64 = 7680. Finetune adds half its value, truncated toward zero, so -32 gives 4624,
// 33 gives 4592 and -1 gives 4608. Flags 0 uses another table, where C-4 is 1712.
TEST(ProcessRow, NotePeriodsInBothTables) {
    struct Case { int16_t flags; uint8_t note; int8_t relative_note, finetune; int32_t period; };
    const Case cases[] = {
        {1, C4, 0, 0, 4608}, {1, C4, 12, 0, 3840}, {1, C4, 0, -32, 4624},
        {1, C4, 0, 33, 4592},  // the half finetune truncates toward zero
        {1, C4, 0, -1, 4608}, {1, 1, 0, 0, 7680},
        {0, C4, 0, 0, 1712}, {0, C4, 0, -32, 1737}, {0, C4, 12, 0, 856}, {0, C4, 0, 64, 1664},
    };
    for (const Case& c : cases) {
        PlayerSong p;
        player_song_init(&p, 1, {4});
        p.song.flags = c.flags;
        p.sample.relative_note = c.relative_note;
        p.sample.finetune = c.finetune;
        player_cell(&p, 0, 0, 0) = Cell{c.note, 1, 0, 0, 0};
        player_start(&p);
        player_ticks(&p, 1);
        EXPECT_EQ(channel_table[0].period, c.period) << c.flags << " " << int(c.relative_note) << " " << int(c.finetune);
        EXPECT_EQ(channel_table[0].note_period, c.period);
    }
}

// The offset is the parameter times 256 frames, so 0x02 gives 512 and a zero parameter reuses it.
// A row without a note only stores start_offset (768), and the next trigger applies it. An offset
// of 1024 on the 1000-frame sample sets UPDATE_STOP instead of a trigger and clears the voice's
// sample.
TEST(ProcessRow, SampleOffsetMemoryAndStopPastTheEnd) {
    PlayerSong p;
    player_song_init(&p, 1, {8});
    player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0, 9, 0x02};
    player_cell(&p, 0, 1, 0) = Cell{C4, 1, 0, 9, 0x00};  // reuses 0x02
    player_cell(&p, 0, 2, 0) = Cell{0, 0, 0, 9, 0x03};   // no note: waits for a trigger
    player_cell(&p, 0, 3, 0) = Cell{C4, 0, 0, 0, 0};
    player_cell(&p, 0, 4, 0) = Cell{C4, 1, 0, 9, 0x04};  // 1024 is past the 1000 frames
    player_start(&p);
    Voice& voice = voice_table[0];
    player_ticks(&p, 1);
    EXPECT_EQ(voice.position_int, 512u);
    voice.position_int = 7;
    player_ticks(&p, 6);
    EXPECT_EQ(voice.position_int, 512u);
    voice.position_int = 7;
    player_ticks(&p, 6);
    EXPECT_EQ(voice.position_int, 7u);
    EXPECT_EQ(voice.start_offset, 768u);
    player_ticks(&p, 6);
    EXPECT_EQ(voice.position_int, 768u);
    player_ticks(&p, 6);
    EXPECT_EQ(channel_table[0].update_flags & (UPDATE_TRIGGER | UPDATE_STOP), UPDATE_STOP);
    EXPECT_EQ(voice.sample, nullptr);
}

TEST(ProcessRow, SettingsOfTheFirstTick) {
    // The member pointer picks the Song field each case checks. Speed 0 is stored as 0, and global
    // volume 0x50 is capped at 64. Bpm 32 must give 3445 frames per tick.
    struct Case { uint8_t effect, parameter; int32_t Song::*field; int32_t expected; };
    const Case song_cases[] = {
        {0xF, 0x1F, &Song::speed, 31}, {0xF, 0x00, &Song::speed, 0}, {0xF, 0x20, &Song::bpm, 32},
        {0xF, 0x20, &Song::tick_frames, 3445}, {0x10, 0x50, &Song::global_volume, 64},
        {0x10, 0x21, &Song::global_volume, 33},
    };
    for (const Case& c : song_cases) {
        PlayerSong p;
        player_song_init(&p, 1, {4});
        player_cell(&p, 0, 0, 0) = Cell{0, 0, 0, c.effect, c.parameter};
        player_start(&p);
        player_ticks(&p, 1);
        EXPECT_EQ(p.song.*c.field, c.expected) << int(c.effect) << " " << int(c.parameter);
    }
    struct ChannelCase { uint8_t effect, parameter; int32_t volume, panning; };
    // Effect 0xC sets the volume capped at 64, and 0x8 sets the panning to the full parameter. The
    // 48 volume in the 0x8 cases comes from the sample, which the note triggers.
    const ChannelCase channel_cases[] = {
        {0xC, 0x50, 64, 100}, {0xC, 0x40, 64, 100}, {0xC, 0x21, 33, 100}, {0x8, 0xFF, 48, 255},
        {0x8, 0x00, 48, 0},
    };
    for (const ChannelCase& c : channel_cases) {
        PlayerSong p;
        player_song_init(&p, 1, {4});
        player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0, c.effect, c.parameter};
        player_start(&p);
        player_ticks(&p, 1);
        EXPECT_EQ(channel_table[0].volume, c.volume) << int(c.effect) << " " << int(c.parameter);
        EXPECT_EQ(channel_table[0].panning, c.panning) << int(c.effect) << " " << int(c.parameter);
    }
}

// The high nibble chooses the direction (1 up, 2 down), the low nibble is the step, and a zero
// step reuses the remembered one. Starting from 4608 the periods are 4605, 4602 (3 reused), 4604,
// 4606 (2 reused), then 4606 again, since high nibble 3 leaves the period unchanged.
TEST(ProcessRow, ExtraFinePortamentoWithMemory) {
    PlayerSong p;
    player_song_init(&p, 1, {8});
    player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0, 0, 0};
    const uint8_t parameters[] = {0x13, 0x10, 0x22, 0x20, 0x35};
    for (int32_t row = 0; row < 5; row++) player_cell(&p, 0, row + 1, 0) = Cell{0, 0, 0, 33, parameters[row]};
    const int32_t periods[] = {4605, 4602, 4604, 4606, 4606};
    player_start(&p);
    player_ticks(&p, 6);
    for (int32_t period : periods) {
        player_ticks(&p, 6);
        EXPECT_EQ(channel_table[0].period, period);
    }
}

// Tremolo at speed 4, depth 8 from volume 20 reaches +31 on the last tick of the row;
// a following row without tremolo keeps that volume, one with tremolo starts again.
TEST(ProcessRow, TremoloOffsetStaysWhenTheTremoloEnds) {
    // Volume column 0x24 starts the note at volume 20, and effect 7 with 0x48 gives speed 4 and
    // depth 8. Without tremolo, row 1 folds the offset in as 20 + 31 = 51. With tremolo it starts
    // again from 20.
    for (uint8_t next_effect : {0, 7}) {
        PlayerSong p;
        player_song_init(&p, 1, {4});
        player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0x24, 7, 0x48};
        player_cell(&p, 0, 1, 0) = Cell{0, 0, 0, next_effect, 0};
        player_start(&p);
        player_ticks(&p, 6);
        EXPECT_EQ(channel_table[0].volume_delta, 31);
        player_ticks(&p, 1);
        EXPECT_EQ(channel_table[0].volume, next_effect == 7 ? 20 : 51);
    }
}

// Effect 21 moves the volume envelope to the tick given by the parameter and interpolates its
// output. Past the last point the envelope holds that point's value and is marked done, so its
// tick is not checked.
TEST(ProcessRow, SetEnvelopePositionInterpolates) {
    struct Case { uint8_t parameter; int32_t out, point, tick; uint8_t done; };
    const Case cases[] = {
        {5, 20, 1, 5, 0},     // halfway from (0, 0) to (10, 40)
        {10, 40, 1, 10, 0},   // on point 1, still heading for it
        {15, 30, 2, 15, 0},   // between (10, 40) and (20, 20)
        {25, 20, 3, -1, 1},   // past the last point: its value, done
    };
    for (const Case& c : cases) {
        PlayerSong p;
        player_song_init(&p, 1, {4});
        p.instrument.vol_env_points[0] = {0, 0};
        p.instrument.vol_env_points[1] = {10, 40};
        p.instrument.vol_env_points[2] = {20, 20};
        p.instrument.vol_env_count = 3;
        p.instrument.vol_env_type = 1;
        player_cell(&p, 0, 0, 0) = Cell{C4, 1, 0, 21, c.parameter};
        player_start(&p);
        player_ticks(&p, 1);
        const Channel& ch = channel_table[0];
        EXPECT_EQ(ch.vol_env_out, c.out) << int(c.parameter);
        EXPECT_EQ(ch.vol_env_point, c.point) << int(c.parameter);
        EXPECT_EQ(ch.vol_env_done, c.done) << int(c.parameter);
        if (!c.done) {
            EXPECT_EQ(ch.vol_env_tick, c.tick) << int(c.parameter);
        }
    }
}

// Among the cases checked: 0x10 to 0x50 set the volume to v - 0x10, while 0x55 and 0x05 change
// nothing. 0x6x and 0x7x slide by x, giving 37 and 55, and 0x8x and 0x9x do the same, giving 25
// and 55. 0xA and 0xB store the vibrato speed and depth. 0xCx sets the panning to x * 16 (240),
// and 0xD and 0xE move it by x. 0xFx sets the portamento speed to x * 16, makes note_period (3000)
// the target and clears UPDATE_TRIGGER, even when x is 0.
TEST(VolumeColumn, FirstTickCommands) {
    struct Case {
        uint8_t v;
        int32_t volume, panning;  // after the command, from volume 40 and panning 250
        uint8_t vibrato_speed, vibrato_depth, porta_speed;
    };
    const Case cases[] = {
        {0x05, 40, 250, 0, 0, 0},  {0x10, 0, 250, 0, 0, 0},   {0x50, 64, 250, 0, 0, 0},
        {0x55, 40, 250, 0, 0, 0},  {0x63, 37, 250, 0, 0, 0},  {0x7F, 55, 250, 0, 0, 0},
        {0x8F, 25, 250, 0, 0, 0},  {0x9F, 55, 250, 0, 0, 0},  {0xA7, 40, 250, 7, 0, 0},
        {0xB5, 40, 250, 0, 5, 0},  {0xCF, 40, 240, 0, 0, 0},  {0xC0, 40, 0, 0, 0, 0},
        {0xDF, 40, 235, 0, 0, 0},  {0xEF, 40, 265, 0, 0, 0},  {0xF3, 40, 250, 0, 0, 48},
        {0xF0, 40, 250, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Channel ch = {};
        ch.volume = 40;
        ch.panning = 250;
        ch.note_period = 3000;
        ch.update_flags = UPDATE_TRIGGER;
        volume_column(&ch, c.v);
        EXPECT_EQ(ch.volume, c.volume) << std::hex << int(c.v);
        EXPECT_EQ(ch.panning, c.panning) << std::hex << int(c.v);
        EXPECT_EQ(ch.vibrato_speed, c.vibrato_speed) << std::hex << int(c.v);
        EXPECT_EQ(ch.vibrato_depth, c.vibrato_depth) << std::hex << int(c.v);
        EXPECT_EQ(ch.porta_speed, c.porta_speed) << std::hex << int(c.v);
        bool porta = c.v >= 0xF0;
        EXPECT_EQ(ch.porta_target, porta ? 3000 : 0) << std::hex << int(c.v);
        EXPECT_EQ((ch.update_flags & UPDATE_TRIGGER) != 0, !porta) << std::hex << int(c.v);
    }
}
