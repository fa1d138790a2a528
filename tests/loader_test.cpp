/*
 * Tests the module loader on modules built in memory by xm_write, checking the Song it returns
 * field by field. Most tests go through load(), which hands the bytes to memory_hooks_install and
 * then calls song_load on the name "module.xm". After each load it checks two things: that no file
 * was left open, and, for a returned song, that song_model_fault finds nothing. So every accepted
 * module is also checked for consistency, and every refused one for cleanup. Small helpers build
 * delta-encoded 8- and 16-bit samples and put them in the one instrument of xm_small_module. The
 * FileHooks tests set the global file hooks directly instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "player/file_hooks.h"
#include "player/loader.h"
#include "support/memory_hooks.h"
#include "support/song_check.h"
#include "support/xm_writer.h"

namespace {

// Freed through song_free, whose bool result unique_ptr ignores; unique_ptr never calls the
// deleter for a null song, so refused loads need no cleanup.
typedef std::unique_ptr<Song, bool (*)(Song*)> SongPtr;

// A refused load returns null but still has to pass the open-file check; the model check runs only
// for a non-null song.
SongPtr load(const Bytes& bytes, SampleLoader sample_loader = nullptr) {
    memory_hooks_install(bytes.data(), bytes.size());
    SongPtr song(song_load("module.xm", sample_loader), song_free);
    // Checked even when song_load fails, since a refusal part-way through the file must close it
    // as well.
    EXPECT_EQ(memory_hooks_open_files(), 0) << "the loader left a file open";
    const char* fault = song ? song_model_fault(song.get()) : nullptr;
    EXPECT_EQ(fault, nullptr) << (fault ? fault : "");
    return song;
}

// Shorthand for tests that change fields of an XmModule instead of raw bytes.
SongPtr load(const XmModule& module) { return load(xm_write(module)); }

// A module whose only instrument holds the given sample.
XmModule with_sample(const XmSample& sample) {
    XmModule m = xm_small_module();
    m.instruments[0].samples = {sample};
    return m;
}

// For 8-bit data the stored length in bytes equals the frame count, e.g. 3 values give length 3.
XmSample sample_8(const std::vector<int8_t>& values, uint8_t type = 0, uint32_t loop_start = 0,
                  uint32_t loop_length = 0) {
    XmSample s;
    s.data = xm_delta_8(values);
    s.length = static_cast<uint32_t>(values.size());
    s.type = type;
    s.loop_start = loop_start;
    s.loop_length = loop_length;
    return s;
}

// The stored length counts bytes, two per frame, so 3 values give length 6; type 0x10 marks the
// data as 16-bit, which the loader halves back to frames.
XmSample sample_16(const std::vector<int16_t>& values, uint8_t type = 0x10) {
    XmSample s;
    s.data = xm_delta_16(values);
    s.length = static_cast<uint32_t>(2 * values.size());
    s.type = type;
    return s;
}

// Dereferences slot 0 without checks, so callers assert that the song is non-null first.
const Sample& first_sample(const SongPtr& song) { return *song->instruments[0].samples[0]; }

// Neighbouring values differ by 3 from -100. Because 3 and 256 share no factor, any 256
// consecutive values stay distinct after the int8 cast wraps them. ramp(200) therefore lets a
// copied frame (100 vs 149 vs 150) be told apart.
std::vector<int8_t> ramp(int count) {
    std::vector<int8_t> values;
    for (int k = 0; k < count; k++) values.push_back(static_cast<int8_t>(k * 3 - 100));
    return values;
}

// For each of the five hooks, a full set is installed first and then a set with that one hook
// null. Installing must be all or nothing, and it must also drop the full set from before. That is
// why close and tell are expected null even when a different hook is the missing one.
TEST(FileHooks, AnyNullHookLeavesNoneInstalled) {
    for (int missing = 0; missing < 5; missing++) {
        set_file_hooks(stdio_open, stdio_close, stdio_read, stdio_seek, stdio_tell);
        set_file_hooks(missing == 0 ? nullptr : stdio_open, missing == 1 ? nullptr : stdio_close,
                       missing == 2 ? nullptr : stdio_read, missing == 3 ? nullptr : stdio_seek,
                       missing == 4 ? nullptr : stdio_tell);
        EXPECT_FALSE(file_hooks_installed()) << "missing hook " << missing;
        EXPECT_EQ(file_hooks.close, nullptr);
        EXPECT_EQ(file_hooks.tell, nullptr);
    }
}

// With no hooks, every entry point refuses: no handle, no song, zero bytes read, tell 0 and a
// non-zero seek result. file_close(nullptr) is only called; it has nothing to check.
TEST(FileHooks, NoHooksAndNullHandlesAreRefused) {
    set_file_hooks(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(file_open("module.xm"), nullptr);
    EXPECT_EQ(song_load("module.xm", nullptr), nullptr);
    char byte = 0;
    EXPECT_EQ(file_read(&byte, 1, nullptr), 0);
    EXPECT_EQ(file_tell(nullptr), 0);
    EXPECT_NE(file_seek(nullptr, 0, 0), 0);
    file_close(nullptr);
}

// The module goes through a real file in the test temp directory and is read with the stdio hooks.
TEST(FileHooks, StdioHooksLoadAModuleFromDisk) {
    Bytes bytes = xm_write(xm_small_module());
    std::string path = testing::TempDir() + "loader_test_module.xm";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    set_file_hooks(stdio_open, stdio_close, stdio_read, stdio_seek, stdio_tell);
    SongPtr song(song_load(path.c_str(), nullptr), song_free);
    // Removed before the assertions, because a failing ASSERT returns at once and would leave the
    // file behind.
    std::remove(path.c_str());
    ASSERT_NE(song, nullptr);
    // 49 is the note that xm_small_module puts in its first cell.
    EXPECT_EQ(song->patterns[0].cells[0].note, 49);
    // A path that does not exist must give null instead of a song.
    EXPECT_EQ(song_load((path + ".missing").c_str(), nullptr), nullptr);
}

TEST(SongFree, NullIsFalse) { EXPECT_FALSE(song_free(nullptr)); }

// Song length 3 with orders 0, 0, 0 names only pattern 0, so the used and stored counts stay 1.
TEST(Loader, SmallModuleHeaderAndPattern) {
    XmModule m = xm_small_module();
    m.song_length = 3;
    m.restart_position = 1;
    m.orders[1] = 0;
    m.orders[2] = 0;
    m.speed = 5;
    m.bpm = 140;
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->song_length, 3);
    EXPECT_EQ(song->restart_position, 1);
    EXPECT_EQ(song->channel_count, 2);
    EXPECT_EQ(song->flags, 1);
    EXPECT_EQ(song->default_speed, 5);
    EXPECT_EQ(song->default_bpm, 140);
    EXPECT_EQ(song->initial_global_volume, 64);
    EXPECT_EQ(song->used_pattern_count, 1);
    EXPECT_EQ(song->pattern_count, 1);
    EXPECT_EQ(song->instrument_count, 1);
    ASSERT_EQ(song->patterns[0].rows, 2);
    // Cells run row by row, one per channel: with 2 channels, c[2] is row 1 channel 0 and c[3] is
    // row 1 channel 1.
    const Cell* c = song->patterns[0].cells;
    EXPECT_EQ(c[0].note, 49);
    EXPECT_EQ(c[0].instrument, 1);
    EXPECT_EQ(c[0].volume, 0x40);
    EXPECT_EQ(c[2].effect, 15);
    EXPECT_EQ(c[2].parameter, 3);
    EXPECT_EQ(c[3].note, KEY_OFF_NOTE);
}

// Bytes 0, 8, 15 and 16 are changed one at a time, and each change must refuse the file. So must a
// 17-byte prefix and empty input.
TEST(Loader, WrongMagicOrShortFileIsRefused) {
    Bytes good = xm_write(xm_small_module());
    for (size_t at : {size_t{0}, size_t{8}, size_t{15}, size_t{16}}) {
        Bytes bytes = good;
        bytes[at] = 'x';
        EXPECT_EQ(load(bytes), nullptr) << "byte " << at;
    }
    EXPECT_EQ(load(Bytes(good.begin(), good.begin() + 17)), nullptr);
    EXPECT_EQ(load(Bytes()), nullptr);
}

// Ten patterns are stored, but order 1 names 19, so the pattern count becomes the highest used
// order plus one, 20. Patterns 10 to 19 are made up as 64 empty rows of 2 channels. If orders past
// song_length counted, the 40 would push the count to 41.
TEST(Loader, OrdersNamingUnstoredPatternsGetEmptyPatterns) {
    XmModule m = xm_small_module();
    m.patterns.resize(10, m.patterns[0]);
    m.song_length = 2;
    m.orders[1] = 19;
    m.orders[2] = 40;  // beyond song_length: does not count
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->used_pattern_count, 20);
    EXPECT_EQ(song->pattern_count, 20);
    EXPECT_EQ(song->patterns[9].rows, 2);
    for (int p = 10; p < 20; p++) {
        ASSERT_EQ(song->patterns[p].rows, 64) << p;
        for (int k = 0; k < 64 * 2; k++) ASSERT_EQ(song->patterns[p].cells[k].note, 0);
    }
}

// Patterns stored but named by no order still load; only used_pattern_count follows the orders.
TEST(Loader, StoredPatternsBeyondTheOrdersAreKept) {
    XmModule m = xm_small_module();
    m.patterns.resize(3, m.patterns[0]);
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->used_pattern_count, 1);
    EXPECT_EQ(song->pattern_count, 3);
    EXPECT_EQ(song->patterns[2].cells[0].note, 49);
}

// With no packed data the pattern still gets rows × channels empty cells (7 × 2 = 14). Pattern 1
// decoding properly shows that nothing was read for pattern 0's data.
TEST(Loader, PackedSizeZeroGivesEmptyCellsOfTheStoredRows) {
    XmModule m = xm_small_module();
    m.patterns[0].rows = 7;
    m.patterns[0].packed.clear();
    m.patterns.push_back(xm_small_module().patterns[0]);  // read right after the empty one
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    ASSERT_EQ(song->patterns[0].rows, 7);
    for (int k = 0; k < 7 * 2; k++) EXPECT_EQ(song->patterns[0].cells[k].note, 0);
    EXPECT_EQ(song->patterns[1].cells[0].note, 49);
}

// A byte with 0x80 set is a mask saying which of note, instrument, volume, effect and parameter
// follow, in that order: 0x89 = 0x80 | 0x01 | 0x08 gives note and effect. Without 0x80 the byte is
// the note itself and four more bytes always follow.
TEST(Loader, CellDecoding) {
    struct Case {
        const char* what;
        Bytes bytes;
        Cell expected;
    };
    const Case cases[] = {
        {"0x80 alone is an empty cell", {0x80}, {0, 0, 0, 0, 0}},
        {"plain 0 is a cell without a note", {0, 3, 0x20, 12, 0x40}, {0, 3, 0x20, 12, 0x40}},
        {"packed note and effect only", {0x89, 61, 10}, {61, 0, 0, 10, 0}},
        {"packed all five", {0x9F, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {"note 97 is key off", {97, 0, 0, 0, 0}, {KEY_OFF_NOTE, 0, 0, 0, 0}},
        {"packed note 97 is key off", {0x81, 97}, {KEY_OFF_NOTE, 0, 0, 0, 0}},
        {"note 96 stays", {0x81, 96}, {96, 0, 0, 0, 0}},
        {"note above 97 is no note", {0x81, 98}, {0, 0, 0, 0, 0}},
        {"packed note 0xFF is no note", {0x83, 0xFF, 2}, {0, 2, 0, 0, 0}},
        {"instrument 128 stays", {0x82, 128}, {0, 128, 0, 0, 0}},
        {"instrument 129 is none", {0x82, 129}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        XmModule m = xm_small_module();
        m.channels = 1;
        m.patterns[0].rows = 2;
        m.patterns[0].packed = c.bytes;
        // The second cell decodes right only if the first consumed exactly its own bytes.
        xm_put_plain_cell(m.patterns[0].packed, {5, 6, 7, 8, 9});  // the cell after stays in step
        SongPtr song = load(m);
        ASSERT_NE(song, nullptr) << c.what;
        const Cell* cells = song->patterns[0].cells;
        EXPECT_EQ(cells[0].note, c.expected.note) << c.what;
        EXPECT_EQ(cells[0].instrument, c.expected.instrument) << c.what;
        EXPECT_EQ(cells[0].volume, c.expected.volume) << c.what;
        EXPECT_EQ(cells[0].effect, c.expected.effect) << c.what;
        EXPECT_EQ(cells[0].parameter, c.expected.parameter) << c.what;
        EXPECT_EQ(cells[1].note, 5) << c.what;
        EXPECT_EQ(cells[1].parameter, 9) << c.what;
    }
}

// Type bits 1 and 2 pick forward and ping-pong, and both set means ping-pong; 0x10 marks 16-bit
// data, whose bytes are halved to frames (1000, 200, 100 → 500, 100, 50). A loop running past the
// end is cut: 150 + 100 over 200 frames leaves 50. A loop starting at or past the end, or one that
// halves to 0 frames (1 byte → 0), is dropped. A sample with no loop reports loop start 0 and the
// whole length.
TEST(Loader, LoopRules) {
    struct Case {
        const char* what;
        uint8_t type;
        uint32_t length, loop_start, loop_length;  // as stored, in bytes
        uint8_t loop_type;
        uint32_t frames, expected_start, expected_length;
    };
    const Case cases[] = {
        {"no loop plays the whole sample", 0, 200, 10, 20, LOOP_NONE, 200, 0, 200},
        {"forward", 1, 200, 100, 50, LOOP_FORWARD, 200, 100, 50},
        {"ping-pong", 2, 200, 100, 50, LOOP_PINGPONG, 200, 100, 50},
        {"both bits: ping-pong", 3, 200, 100, 50, LOOP_PINGPONG, 200, 100, 50},
        {"loop length 0 plays once", 1, 200, 100, 0, LOOP_NONE, 200, 0, 200},
        {"16-bit halves bytes to frames", 0x11, 1000, 200, 100, LOOP_FORWARD, 500, 100, 50},
        {"16-bit no loop", 0x10, 1000, 0, 0, LOOP_NONE, 500, 0, 500},
        {"loop past the end is cut", 1, 200, 150, 100, LOOP_FORWARD, 200, 150, 50},
        {"huge loop length is cut", 2, 200, 10, 0xFFFFFFFF, LOOP_PINGPONG, 200, 10, 190},
        {"loop starting at the end is dropped", 1, 200, 200, 10, LOOP_NONE, 200, 0, 200},
        {"loop starting past the end is dropped", 1, 200, 0xFFFFFF00, 0x200, LOOP_NONE, 200, 0, 200},
        {"16-bit loop of one byte is dropped", 0x11, 1000, 100, 1, LOOP_NONE, 500, 0, 500},
    };
    for (const Case& c : cases) {
        XmSample s;
        s.type = c.type;
        s.length = c.length;
        s.loop_start = c.loop_start;
        s.loop_length = c.loop_length;
        // Real bytes for the whole length, so the result does not depend on truncation handling.
        s.data.assign(c.length, 1);
        SongPtr song = load(with_sample(s));
        ASSERT_NE(song, nullptr) << c.what;
        const Sample& got = first_sample(song);
        EXPECT_EQ(got.loop_type, c.loop_type) << c.what;
        EXPECT_EQ(got.length, c.frames) << c.what;
        EXPECT_EQ(got.loop_start, c.expected_start) << c.what;
        EXPECT_EQ(got.loop_length, c.expected_length) << c.what;
        // 8-bit data is widened as well, so every loaded sample has 16-bit frames.
        EXPECT_EQ(got.bits, 16) << c.what;
    }
}

TEST(Loader, SampleHeaderFields) {
    XmSample s = sample_8({1, 2, 3});
    s.volume = 40;
    s.finetune = -16;
    s.panning = 200;
    s.relative_note = -12;
    SongPtr song = load(with_sample(s));
    ASSERT_NE(song, nullptr);
    const Sample& got = first_sample(song);
    EXPECT_EQ(got.volume, 40);
    EXPECT_EQ(got.finetune, -16);
    EXPECT_EQ(got.panning, 200);
    EXPECT_EQ(got.relative_note, -12);
    // Volume above 64 is clamped to 64; the other header fields pass through unchanged.
    s.volume = 200;  // beyond full volume
    song = load(with_sample(s));
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(first_sample(song).volume, 64);
}

// 8-bit deltas are summed into a running value that becomes the high byte of each frame.
TEST(Loader, EightBitFramesAreHighBytesAfterDeltaDecoding) {
    XmSample s;
    s.data = {0x80, 0x7F, 0x01, 0x01};  // -128; -1 + ... wraps in 16 bits
    s.length = 4;
    SongPtr song = load(with_sample(s));
    ASSERT_NE(song, nullptr);
    const int16_t* d = first_sample(song).data;
    EXPECT_EQ(d[0], -32768);
    EXPECT_EQ(d[1], -256);  // 0x8000 + 0x7F00 = 0xFF00
    EXPECT_EQ(d[2], 0);     // wraps around
    EXPECT_EQ(d[3], 256);

    // The running sum starts again from zero for each sample: deltas 1, 1, 1 give 256, 512, 768.
    s.data = {1, 1, 1};
    s.length = 3;
    song = load(with_sample(s));
    ASSERT_NE(song, nullptr);
    d = first_sample(song).data;
    EXPECT_EQ(d[0], 256);
    EXPECT_EQ(d[1], 512);
    EXPECT_EQ(d[2], 768);
}

// Consecutive values here differ by more than 16 bits can hold, e.g. 32767 to -32768. They come
// back exactly only if the loader's 16-bit sums wrap the same way xm_delta_16 encoded them.
TEST(Loader, SixteenBitDeltasWrapAround) {
    const std::vector<int16_t> values = {0, 32767, -32768, -1, 1000, -30000, 30000};
    SongPtr song = load(with_sample(sample_16(values)));
    ASSERT_NE(song, nullptr);
    const Sample& got = first_sample(song);
    ASSERT_EQ(got.length, values.size());
    for (size_t k = 0; k < values.size(); k++) EXPECT_EQ(got.data[k], values[k]) << k;
}

// Loop 100..150 puts a fix-up frame at 150, right after the loop end. Forward loops copy the loop
// start (frame 100) into it, and ping-pong loops copy the last loop frame (149). The looped cases
// use 200 frames, so frame 150 lies inside the sample and is still overwritten. The unlooped case
// uses 150 frames, so frame 150 is the first spare frame and must stay zero.
TEST(Loader, LoopFixUpFrameAndZeroedSpareFrames) {
    struct Case {
        const char* what;
        uint8_t type;
        uint32_t fix_up_source;  // frame copied to frame 150; 0 = none, stays zero
    };
    const Case cases[] = {
        {"forward copies the loop start", 1, 100},
        {"ping-pong repeats the last loop frame", 2, 149},
        {"no loop leaves the frame after the end zero", 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<int8_t> values = ramp(c.type ? 200 : 150);
        SongPtr song = load(with_sample(sample_8(values, c.type, 100, 50)));
        ASSERT_NE(song, nullptr) << c.what;
        const Sample& s = first_sample(song);
        int16_t expected = c.fix_up_source ? static_cast<int16_t>(values[c.fix_up_source] * 256) : 0;
        EXPECT_EQ(s.data[150], expected) << c.what;
        // The frame just before the data is read as a guard and must be zero.
        EXPECT_EQ(s.data[-1], 0) << c.what << ": guard frame";
        for (uint32_t k = s.length; k < s.length + SAMPLE_SPARE_FRAMES; k++)
            if (k != 150) {
                EXPECT_EQ(s.data[k], 0) << c.what << ": spare frame " << k;
            }
    }
}

// A volume envelope with one point is turned off whatever its type bits say. The fadeout is stored
// doubled: 0x0123 becomes 0x0246.
TEST(Loader, Envelopes) {
    XmModule m = xm_small_module();
    XmInstrument& ins = m.instruments[0];
    ins.vol.count = 1;  // one point: off
    ins.vol.type = 7;
    ins.pan.count = 4;
    ins.pan.type = 7;
    ins.pan.sustain = 3;
    ins.pan.loop_start = 1;
    ins.pan.loop_end = 3;
    ins.pan.points[1][0] = 10;
    ins.pan.points[1][1] = 64;
    ins.autovib_type = 2;
    ins.autovib_sweep = 3;
    ins.autovib_depth = 4;
    ins.autovib_rate = 5;
    ins.fadeout = 0x0123;
    ins.sample_map[95] = 7;
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    const Instrument& got = song->instruments[0];
    EXPECT_EQ(got.vol_env_type, 0);
    EXPECT_EQ(got.pan_env_type, 7);
    EXPECT_EQ(got.pan_env_count, 4);
    EXPECT_EQ(got.pan_env_sustain, 3);
    EXPECT_EQ(got.pan_env_loop_start, 1);
    EXPECT_EQ(got.pan_env_loop_end, 3);
    EXPECT_EQ(got.pan_env_points[1].x, 10);
    EXPECT_EQ(got.pan_env_points[1].y, 64);
    EXPECT_EQ(got.autovib_type, 2);
    EXPECT_EQ(got.autovib_sweep, 3);
    EXPECT_EQ(got.autovib_depth, 4);
    EXPECT_EQ(got.autovib_rate, 5);
    EXPECT_EQ(got.fadeout, 0x0246);
    EXPECT_EQ(got.sample_map[95], 7);
}

// Type 7 sets bits 1, 2 and 4. A sustain point not below the count clears bit 2 (7 → 5), and a
// loop start or end not below the count clears bit 4 (7 → 3). More than 12 points are cut to 12,
// and zero points turn the envelope off.
TEST(Loader, EnvelopeLimits) {
    struct Case {
        const char* what;
        uint8_t count, sustain, loop_start, loop_end;
        uint8_t expected_count, expected_type;
    };
    const Case cases[] = {
        {"in range", 12, 11, 0, 11, 12, 7},
        {"more than 12 points: 12", 40, 11, 0, 11, 12, 7},
        {"sustain at the count: sustain off", 4, 4, 0, 3, 4, 5},
        {"loop start outside: loop off", 4, 0, 9, 3, 4, 3},
        {"loop end outside: loop off", 4, 0, 0, 4, 4, 3},
        {"no points: off", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        XmModule m = xm_small_module();
        XmEnvelope& e = m.instruments[0].vol;
        e.count = c.count;
        e.sustain = c.sustain;
        e.loop_start = c.loop_start;
        e.loop_end = c.loop_end;
        e.type = 7;
        e.points[2][1] = 200;  // above the top value 64
        SongPtr song = load(m);
        ASSERT_NE(song, nullptr) << c.what;
        EXPECT_EQ(song->instruments[0].vol_env_count, c.expected_count) << c.what;
        EXPECT_EQ(song->instruments[0].vol_env_type, c.expected_type) << c.what;
        // Point 2's y is clamped to 64 even when the count is 0 or 4, so clamping covers the
        // stored points regardless of the count.
        EXPECT_EQ(song->instruments[0].vol_env_points[2].y, 64) << c.what;
    }
}

TEST(Loader, FadeoutIsDoubledInSixteenBits) {
    XmModule m = xm_small_module();
    m.instruments[0].fadeout = 0x9000;
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    // 0x9000 doubled is 0x12000; kept in 16 bits it becomes 0x2000.
    EXPECT_EQ(song->instruments[0].fadeout, 0x2000);
}

// An instrument with no samples must skip the rest of its header, since header_size 60 includes
// padding. Each of its 16 slots then points at the shared silent_sample, and its envelopes are
// off. The original instrument, now at index 1, still loads its 4-frame sample, which shows that
// the skip landed exactly.
TEST(Loader, InstrumentWithoutSamplesIsSilentAndSkipsItsHeader) {
    XmModule m = xm_small_module();
    XmInstrument empty;
    empty.header_size = 60;  // 31 bytes of padding after the sample count
    m.instruments.insert(m.instruments.begin(), empty);
    m.instruments.push_back(XmInstrument{});  // the last instrument may be empty too
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    ASSERT_EQ(song->instrument_count, 3);
    const Instrument& none = song->instruments[0];
    EXPECT_EQ(none.sample_count, 0);
    for (Sample* slot : none.samples) EXPECT_EQ(slot, &silent_sample);
    EXPECT_EQ(none.vol_env_type, 0);
    EXPECT_EQ(song->instruments[1].sample_count, 1);
    EXPECT_EQ(song->instruments[1].samples[0]->length, 4u);
    for (int j = 1; j < 16; j++) EXPECT_EQ(song->instruments[1].samples[j], &silent_sample);
}

// Sample data follows all sample headers, one block after another. Sample 2's values come out
// right only if sample 0 used its 2 bytes and the empty sample 1 used none.
TEST(Loader, SeveralSamplesReadTheirDataInOrder) {
    XmModule m = xm_small_module();
    m.instruments[0].samples = {sample_8({10, 20}), XmSample{}, sample_16({1000, -1000, 5})};
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    const Instrument& ins = song->instruments[0];
    ASSERT_EQ(ins.sample_count, 3);
    EXPECT_EQ(ins.samples[0]->data[1], 20 * 256);
    EXPECT_EQ(ins.samples[1]->length, 0u);
    // A zero-length sample gets no data buffer at all.
    EXPECT_EQ(ins.samples[1]->data, nullptr);
    EXPECT_EQ(ins.samples[2]->data[1], -1000);
    EXPECT_EQ(ins.samples[2]->data[2], 5);
}

// Sixteen samples per instrument are accepted; a seventeenth refuses the whole module.
TEST(Loader, MoreThanSixteenSamplesIsRefused) {
    XmModule m = xm_small_module();
    m.instruments[0].samples.resize(17, sample_8({1, 2}));
    EXPECT_EQ(load(m), nullptr);
    m.instruments[0].samples.resize(16);
    EXPECT_NE(load(m), nullptr);
}

// Accepted ranges: 1..32 channels, song length above 0, up to 256 stored patterns and up to 256
// rows. Claiming more patterns or instruments than the file holds runs past its end and is
// refused. For 32 channels the pattern is refilled with 64 bytes of 0x80: 2 rows × 32 empty packed
// cells.
TEST(Loader, HeaderLimits) {
    struct Case {
        const char* what;
        void (*change)(XmModule&);
        bool loads;
    };
    const Case cases[] = {
        {"no channels", [](XmModule& m) { m.channels = 0; }, false},
        {"33 channels", [](XmModule& m) { m.channels = 33; }, false},
        {"32 channels", [](XmModule& m) { m.channels = 32, m.patterns[0].packed.assign(64, 0x80); }, true},
        {"song length 0", [](XmModule& m) { m.song_length = 0; }, false},
        {"257 stored patterns", [](XmModule& m) { m.patterns.resize(257, m.patterns[0]); }, false},
        {"256 stored patterns", [](XmModule& m) { m.patterns.resize(256, m.patterns[0]); }, true},
        {"257 rows", [](XmModule& m) { m.patterns[0] = {257, {}}; }, false},
        {"256 rows", [](XmModule& m) { m.patterns[0] = {256, {}}; }, true},
        {"more patterns claimed than stored", [](XmModule& m) { m.pattern_count = 2; }, false},
        {"more instruments claimed than stored", [](XmModule& m) { m.instrument_count = 2; }, false},
    };
    for (const Case& c : cases) {
        XmModule m = xm_small_module();
        c.change(m);
        EXPECT_EQ(load(m) != nullptr, c.loads) << c.what;
    }
}

// Song length is cut to 256, and a restart position at or past the song length becomes 0. BPM is
// clamped into 32..255.
TEST(Loader, HeaderValuesBroughtIntoRange) {
    XmModule m = xm_small_module();
    m.song_length = 300;
    m.restart_position = 300;
    m.bpm = 0;
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->song_length, 256);
    EXPECT_EQ(song->restart_position, 0);
    EXPECT_EQ(song->default_bpm, 32);

    m.song_length = 4;
    m.restart_position = 4;
    m.bpm = 1000;
    song = load(m);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->restart_position, 0);
    EXPECT_EQ(song->default_bpm, 255);
}

// Zero rows is read as 64 empty rows instead of being refused.
TEST(Loader, PatternOfNoRowsPlaysAsSixtyFourEmptyRows) {
    XmModule m = xm_small_module();
    m.patterns[0] = {0, {}};
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->patterns[0].rows, 64);
}

// Only 128 instruments are read even when the header claims 129, so the missing 129th does not
// refuse the file.
TEST(Loader, InstrumentsBeyond128AreNotRead) {
    XmModule m = xm_small_module();
    m.instruments.resize(128, XmInstrument{});
    m.instrument_count = 129;  // the 129th is not in the file at all
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->instrument_count, 128);
}

// The loader has to seek by the header size instead of assuming the header ends after the order
// table.
TEST(Loader, PatternsStartWhereTheHeaderSizeSays) {
    XmModule m = xm_small_module();
    m.header_size = 300;  // 24 bytes of padding after the order table
    SongPtr song = load(m);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->patterns[0].cells[0].note, 49);
    EXPECT_EQ(song->instruments[0].samples[0]->length, 4u);
}

// Bytes 60..63 hold the header size; setting all four to 0xFF must refuse the file.
TEST(Loader, HugeHeaderSizesAreRefused) {
    Bytes bytes = xm_write(xm_small_module());
    Bytes header = bytes;
    header[60] = header[61] = header[62] = header[63] = 0xFF;
    EXPECT_EQ(load(header), nullptr);
    // The instrument header size sits right after the one pattern.
    size_t instrument = 60 + 276 + 9 + xm_small_module().patterns[0].packed.size();
    Bytes ins = bytes;
    // Setting the fourth byte of the instrument header size to 0x7F makes it at least 0x7F000000.
    ins[instrument + 3] = 0x7F;
    EXPECT_EQ(load(ins), nullptr);
}

// Lengths are in bytes of 8-bit data. XM_MAX_SAMPLE_FRAMES is the largest single sample, and five
// such samples exceed the limit for the whole song.
TEST(Loader, OversizedSamplesAreRefused) {
    struct Case {
        const char* what;
        uint32_t length_bytes;
        int samples;
        bool loads;
    };
    const Case cases[] = {
        {"2 GB sample", 0x7FFFFFFF, 1, false},
        {"4 GB sample", 0xFFFFFFFF, 1, false},
        {"largest sample", XM_MAX_SAMPLE_FRAMES, 1, true},
        {"one frame more", XM_MAX_SAMPLE_FRAMES + 1, 1, false},
        {"song total too large", XM_MAX_SAMPLE_FRAMES, 5, false},
    };
    for (const Case& c : cases) {
        XmModule m = xm_small_module();
        XmSample s;
        // The file ends before the data; refusal here comes only from the size limits, since short
        // data just loads as silence.
        s.length = c.length_bytes;  // no data in the file: cut short, silent
        m.instruments[0].samples.assign(c.samples, s);
        EXPECT_EQ(load(m) != nullptr, c.loads) << c.what;
    }
}

// Every prefix of a module: cut inside a header or pattern data it is refused, cut inside
// the sample data it loads with the missing frames silent.
TEST(Loader, TruncatedFiles) {
    // The sample data is the last 64 bytes of the file. Every prefix ending before it must be
    // refused. Cut within the data, the first size − data_start frames keep their values and the
    // rest are zero: cutting at data_start + 5 keeps frames 0..4.
    std::vector<int8_t> values = ramp(64);
    XmModule m = xm_small_module();
    m.instruments[0].samples = {sample_8(values, 1, 10, 20)};
    Bytes full = xm_write(m);
    size_t data_start = full.size() - values.size();
    for (size_t size = 0; size < full.size(); size++) {
        SongPtr song = load(Bytes(full.begin(), full.begin() + size));
        if (size < data_start) {
            EXPECT_EQ(song, nullptr) << "cut at " << size;
            continue;
        }
        ASSERT_NE(song, nullptr) << "cut at " << size;
        const Sample& s = first_sample(song);
        ASSERT_EQ(s.length, values.size());
        size_t present = size - data_start;
        for (size_t k = 0; k < values.size(); k++) {
            // Frame 30 is the loop end (10 + 20), overwritten by the forward fix-up.
            if (k == 30) continue;  // the loop fix-up frame
            ASSERT_EQ(s.data[k], k < present ? values[k] * 256 : 0) << "cut at " << size << ", frame " << k;
        }
        // The fix-up copies whatever frame 10 holds after truncation, so it is zero when frame 10
        // is missing.
        EXPECT_EQ(s.data[30], s.data[10]) << "loop fix-up, cut at " << size;
    }
}

// Three 16-bit frames take 6 bytes, and dropping 3 leaves one byte of frame 1. A part frame
// becomes zero instead of being half decoded.
TEST(Loader, SixteenBitSampleCutInsideAFrame) {
    XmModule m = with_sample(sample_16({1000, 2000, 3000}));
    Bytes full = xm_write(m);
    full.resize(full.size() - 3);  // half of frame 1 and all of frame 2 missing
    SongPtr song = load(full);
    ASSERT_NE(song, nullptr);
    const Sample& s = first_sample(song);
    EXPECT_EQ(s.data[0], 1000);
    EXPECT_EQ(s.data[1], 0);
    EXPECT_EQ(s.data[2], 0);
}

// Records each call the loader makes to the custom sample loader.
struct LoaderCall {
    int32_t byte_count;
    uint8_t bits;
    int32_t instrument, sample;
};
// Global because the callback is a plain function pointer with nowhere else to store state; the
// test clears it before use.
std::vector<LoaderCall> loader_calls;

void fill_with_sevens(void* buffer, int32_t byte_count, uint8_t bits, int32_t instrument, int32_t sample) {
    loader_calls.push_back({byte_count, bits, instrument, sample});
    std::memset(buffer, 7, static_cast<size_t>(byte_count));
}

// The callback gets the stored byte count, the bit depth and 0-based instrument and sample
// numbers. It makes no call for a zero-length sample, as XmSample{} at instrument 1 sample 0
// shows. The first call is the small module's 4-byte sample.
TEST(Loader, SampleLoaderReplacesFileDataWithoutDeltaDecoding) {
    XmModule m = xm_small_module();
    m.instruments.push_back(XmInstrument{});
    m.instruments[1].samples = {XmSample{}, sample_16({1, 2, 3}), sample_8({1, 2, 3, 4, 5}, 1, 1, 2)};
    loader_calls.clear();
    SongPtr song = load(xm_write(m), fill_with_sevens);
    ASSERT_NE(song, nullptr);
    ASSERT_EQ(loader_calls.size(), 3u);
    const LoaderCall expected[] = {{4, 8, 0, 0}, {6, 16, 1, 1}, {5, 8, 1, 2}};
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(loader_calls[i].byte_count, expected[i].byte_count) << i;
        EXPECT_EQ(loader_calls[i].bits, expected[i].bits) << i;
        EXPECT_EQ(loader_calls[i].instrument, expected[i].instrument) << i;
        EXPECT_EQ(loader_calls[i].sample, expected[i].sample) << i;
    }
    const Instrument& ins = song->instruments[1];
    // The bytes are used as written, not delta decoded: a 16-bit frame of two 7s is 0x0707, and an
    // 8-bit 7 becomes the high byte 0x0700.
    EXPECT_EQ(ins.samples[1]->data[2], 0x0707);
    EXPECT_EQ(ins.samples[1]->data[3], 0);  // spare frames stay zero
    EXPECT_EQ(ins.samples[2]->data[4], 0x0700);
    // Loop start 1, length 2 puts the fix-up at frame 3, inside the 5-frame sample.
    EXPECT_EQ(ins.samples[2]->data[3], 0x0700);  // forward fix-up: frame 3 = frame 1
    EXPECT_EQ(ins.samples[2]->bits, 16);
}

}  // namespace
