// The loader against an independent XM reader (the system's libxmp) on the real modules
// the game data packages ship: order table, pattern cells, sample lengths, loops and every
// decoded frame must agree.
#include <gtest/gtest.h>
#include <xmp.h>

#include <string>

#include "player/file_hooks.h"
#include "player/loader.h"
#include "support/game_modules.h"

namespace {

// The other reader counts notes from an octave lower and has its own key-off value.
int expected_note(uint8_t note) { return note == KEY_OFF_NOTE ? XMP_KEY_OFF : note == 0 ? 0 : note + 12; }

// Asserts equal channel counts, then for each pattern both readers hold it checks the row count
// and every cell's note, translated by expected_note, and instrument. An ASSERT failure inside
// this void helper returns only from the helper, so the calling test goes on to the next
// comparison.
void compare_patterns(const Song* song, const xmp_module* mod, const std::string& name) {
    ASSERT_EQ(song->channel_count, mod->chn) << name;
    for (int32_t p = 0; p < mod->pat && p < song->pattern_count; p++) {
        ASSERT_EQ(song->patterns[p].rows, mod->xxp[p]->rows) << name << " pattern " << p;
        for (int32_t r = 0; r < song->patterns[p].rows; r++)
            for (int32_t c = 0; c < song->channel_count; c++) {
                const Cell& cell = song->patterns[p].cells[r * song->channel_count + c];
                // libxmp stores a pattern as one track per channel: xxp[p]->index[c] picks the
                // track in xxt, whose event array is indexed by row, while the Song keeps cells
                // row-major at r * channel_count + c.
                const xmp_event& event = mod->xxt[mod->xxp[p]->index[c]]->event[r];
                ASSERT_EQ(expected_note(cell.note), event.note) << name << " p" << p << " r" << r << " c" << c;
                ASSERT_EQ(cell.instrument, event.ins) << name << " p" << p << " r" << r << " c" << c;
            }
    }
}

// The length is asserted first, so a mismatch stops the helper before any sample data is read.
// libxmp's lpe is the loop end, which must equal loop_start + loop_length.
void compare_sample(const Sample* s, const xmp_sample& x, const std::string& where) {
    ASSERT_EQ(s->length, static_cast<uint32_t>(x.len)) << where;
    bool loops = x.flg & XMP_SAMPLE_LOOP;
    // A sample counts as looping when loop_type is not LOOP_NONE. Ping-pong must match the
    // bidirectional flag, and the loop bounds are checked only for looping samples.
    EXPECT_EQ(s->loop_type != LOOP_NONE, loops) << where;
    if (loops) {
        EXPECT_EQ(s->loop_type == LOOP_PINGPONG, (x.flg & XMP_SAMPLE_LOOP_BIDIR) != 0) << where;
        EXPECT_EQ(s->loop_start, static_cast<uint32_t>(x.lps)) << where;
        EXPECT_EQ(s->loop_start + s->loop_length, static_cast<uint32_t>(x.lpe)) << where;
    }
    bool wide = x.flg & XMP_SAMPLE_16BIT;
    // Up to the loop end: what lies behind it is never played, and both readers write there
    // to prepare interpolation across the loop.
    for (uint32_t k = 0; k < s->loop_start + s->loop_length; k++) {
        // 8-bit libxmp data is widened by shifting through uint16_t, so byte 0x7F becomes 32512
        // and byte 0x80 becomes 0x8000, which is -32768 as int16_t. The loader's 16-bit data must
        // equal that value.
        int16_t other = wide ? reinterpret_cast<const int16_t*>(x.data)[k]
                             : static_cast<int16_t>(static_cast<uint16_t>(x.data[k]) << 8);
        ASSERT_EQ(s->data[k], other) << where << " frame " << k;
    }
}

// libxmp keeps all samples in one module-wide array. Sample j of instrument i is found there
// through sub[j].sid and compared with the loader's own sample pointer.
void compare_instruments(const Song* song, const xmp_module* mod, const std::string& name) {
    ASSERT_EQ(song->instrument_count, mod->ins) << name;
    for (int32_t i = 0; i < song->instrument_count; i++) {
        const Instrument& ins = song->instruments[i];
        ASSERT_EQ(ins.sample_count, mod->xxi[i].nsm) << name << " instrument " << i;
        for (int32_t j = 0; j < ins.sample_count; j++) {
            std::string where = name + " instrument " + std::to_string(i) + " sample " + std::to_string(j);
            compare_sample(ins.samples[j], mod->xxs[mod->xxi[i].sub[j].sid], where);
        }
    }
}

// Both readers load each module file in turn. The order table, speed and bpm use EXPECT so every
// difference is reported, and the patterns and instruments follow. The song and the libxmp context
// are freed before the next file is loaded.
TEST(XmpOracle, RealModulesAgree) {
    std::vector<std::string> files = game_module_paths();
    ASSERT_FALSE(files.empty()) << "no XM files found: install powermanga-data and njam-data (scripts/setup.sh)";
    // The loader reads through these hooks, so they are set once, before any song_load call.
    set_file_hooks(stdio_open, stdio_close, stdio_read, stdio_seek, stdio_tell);
    for (const std::string& path : files) {
        xmp_context ctx = xmp_create_context();
        ASSERT_EQ(xmp_load_module(ctx, path.c_str()), 0) << path;
        xmp_module_info info;
        xmp_get_module_info(ctx, &info);
        Song* song = song_load(path.c_str(), nullptr);
        ASSERT_NE(song, nullptr) << path;
        EXPECT_EQ(song->song_length, info.mod->len) << path;
        for (int32_t o = 0; o < song->song_length; o++) EXPECT_EQ(song->orders[o], info.mod->xxo[o]) << path;
        EXPECT_EQ(song->default_speed, info.mod->spd) << path;
        EXPECT_EQ(song->default_bpm, info.mod->bpm) << path;
        compare_patterns(song, info.mod, path);
        compare_instruments(song, info.mod, path);
        song_free(song);
        xmp_release_module(ctx);
        xmp_free_context(ctx);
    }
}

}  // namespace
