// The embedded music module, read back byte by byte: the facts the timeline and the
// end rule rely on, and a file our loader can take whole.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// Little-endian reads that give 0 past the end and remember that they did.
struct Reader {
    // The module bytes, their count and the next offset to read; at may run past size, because
    // take checks each byte before reading it.
    const unsigned char* bytes;
    uint32_t size;
    uint32_t at;
    // Set by the first read at or past size and never cleared, so one check after a whole walk
    // tells whether every field lay inside the file.
    bool overrun;
};

// Builds the value least significant byte first: bytes 0x34 then 0x12 with count 2 give 0x1234. A
// missing byte adds 0 but still advances at, so offsets keep moving as if the file were longer.
uint32_t take(Reader* r, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; i++, r->at++) {
        if (r->at >= r->size) {
            r->overrun = true;
            continue;
        }
        value |= (uint32_t)r->bytes[r->at] << (8 * i);
    }
    return value;
}

struct Cell {
    uint32_t note, instrument, volume, effect, parameter;
};

struct StoredPattern {
    uint32_t rows;
    uint32_t packed_size;
    uint32_t decoded_size;  // bytes the cells actually took
    std::vector<Cell> cells;
};

struct StoredSample {
    uint32_t length, loop_start, loop_length, type;
};

struct StoredInstrument {
    uint32_t header_size, sample_count, volume_points, volume_sustain, volume_type;
    std::vector<StoredSample> samples;
};

Reader module_reader() {
    Reader r{nullptr, 0, 0, false};
    EXPECT_EQ(platform_find_resource("XM_MODULE", &r.bytes, &r.size), 1);
    return r;
}

// Reads the header length, skips the packing type, reads row count and packed size, then decodes
// cells. Afterwards it jumps to data_start + packed_size whatever decoding used, so a mismatch
// shows only in decoded_size and never shifts later patterns.
StoredPattern read_pattern(Reader* r, uint32_t channels) {
    StoredPattern p{};
    uint32_t start = r->at;
    uint32_t header_length = take(r, 4);
    take(r, 1);
    p.rows = take(r, 2);
    p.packed_size = take(r, 2);
    // The header's own stated length decides where the packed data begins, not the bytes read so
    // far.
    r->at = start + header_length;
    uint32_t data_start = r->at;
    // A packed size of 0 gives no cells; otherwise decoding stops after rows × channels cells or
    // at the first read past the file.
    for (uint32_t i = 0; p.packed_size && i < p.rows * channels && !r->overrun; i++) {
        uint32_t b = take(r, 1), fields[5] = {0, 0, 0, 0, 0};
        // With the top bit clear, b itself is the note and the other four fields follow as bytes;
        // with it set, bit f says whether field f follows, so 0x98 carries only effect and
        // parameter.
        for (int f = 0; f < 5; f++)
            if (!(b & 0x80) || (b & (1u << f))) fields[f] = (!(b & 0x80) && f == 0) ? b : take(r, 1);
        p.cells.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    p.decoded_size = r->at - data_start;
    r->at = data_start + p.packed_size;
    return p;
}

// Offsets in an instrument header: after size, name, type and sample count (29
// bytes) come the sample header size, the note map and both envelopes' points.
const uint32_t ENVELOPE_COUNTS = 29 + 4 + 96 + 48 + 48;  // volume points, pan points, sustain...
const uint32_t ENVELOPE_TYPES = ENVELOPE_COUNTS + 8;

// Skipping 23 bytes after the 4-byte size lands on the sample count at offset 27; envelope fields
// are read only when samples exist and stay 0 otherwise. All sample headers precede any sample
// data, so the data is stepped over last, by the sum of the stored lengths.
StoredInstrument read_instrument(Reader* r) {
    StoredInstrument in{};
    uint32_t start = r->at;
    in.header_size = take(r, 4);
    r->at += 23;
    in.sample_count = take(r, 2);
    if (in.sample_count) {
        r->at = start + ENVELOPE_COUNTS;
        in.volume_points = take(r, 1);
        take(r, 1);
        in.volume_sustain = take(r, 1);
        r->at = start + ENVELOPE_TYPES;
        in.volume_type = take(r, 1);
    }
    r->at = start + in.header_size;
    for (uint32_t s = 0; s < in.sample_count; s++) {
        StoredSample sample{};
        sample.length = take(r, 4);
        sample.loop_start = take(r, 4);
        sample.loop_length = take(r, 4);
        take(r, 2);
        sample.type = take(r, 1);
        // Each sample header is taken as 40 bytes: 15 were consumed above and the rest are
        // skipped.
        r->at += 40 - 15;
        in.samples.push_back(sample);
    }
    for (const StoredSample& sample : in.samples) r->at += sample.length;
    return in;
}

struct StoredModule {
    std::vector<StoredPattern> patterns;
    std::vector<StoredInstrument> instruments;
    uint32_t end;  // where the last sample's data ends
    bool overrun;
};

// Patterns, then instruments, are walked in file order from 60 + header_size; each reader leaves
// at where the next block begins, so the final at is where the last sample's data ends.
StoredModule read_module() {
    Reader r = module_reader();
    StoredModule m{};
    r.at = 60;
    uint32_t header_size = take(&r, 4);
    r.at = 68;
    uint32_t channels = take(&r, 2), pattern_count = take(&r, 2), instrument_count = take(&r, 2);
    r.at = 60 + header_size;
    for (uint32_t p = 0; p < pattern_count; p++) m.patterns.push_back(read_pattern(&r, channels));
    for (uint32_t i = 0; i < instrument_count; i++) m.instruments.push_back(read_instrument(&r));
    m.end = r.at;
    m.overrun = r.overrun;
    return m;
}

}  // namespace

TEST(ModuleAsset, HeaderHoldsTheSongFacts) {
    Reader r = module_reader();
    ASSERT_EQ(r.size, 24495u);
    EXPECT_EQ(std::string((const char*)r.bytes, 17), "Extended Module: ");
    struct Case { const char* field; uint32_t offset; int size; uint32_t expected; };
    const Case cases[] = {
        {"end of name mark", 37, 1, 0x1A}, {"version", 58, 2, 0x0104}, {"header size", 60, 4, 276},
        {"song length", 64, 2, 24},        {"restart position", 66, 2, 0}, {"channels", 68, 2, 4},
        {"instruments", 72, 2, 15},        {"flags (Amiga periods)", 74, 2, 0}, {"speed", 76, 2, 3},
        {"bpm", 78, 2, 144},
    };
    for (const Case& c : cases) {
        r.at = c.offset;
        EXPECT_EQ(take(&r, c.size), c.expected) << c.field;
    }
}

TEST(ModuleAsset, OrdersNameStoredPatternsOfSixtyFourRows) {
    Reader r = module_reader();
    r.at = 70;
    uint32_t pattern_count = take(&r, 2);
    // All 256 order slots are stored: the first 24, the song length, must name stored patterns and
    // the rest must be 0.
    for (uint32_t i = 0; i < 256; i++) {
        r.at = 80 + i;
        uint32_t pattern = take(&r, 1);
        if (i < 24) {
            EXPECT_LT(pattern, pattern_count) << "order " << i;
        } else {
            EXPECT_EQ(pattern, 0u) << "unused order entry " << i;
        }
    }
    StoredModule m = read_module();
    for (size_t p = 0; p < m.patterns.size(); p++) {
        EXPECT_EQ(m.patterns[p].rows, 64u) << "pattern " << p;
        EXPECT_EQ(m.patterns[p].cells.size(), 64u * 4) << "pattern " << p;
        // Equal sizes show the decoder consumed exactly the packed bytes, so the 256 cells were
        // not reached by misreading.
        EXPECT_EQ(m.patterns[p].decoded_size, m.patterns[p].packed_size) << "pattern " << p;
    }
}

// Every note names its instrument (a fresh channel would play it silently without),
// and only effects our player implements appear; the E commands do nothing in it.
TEST(ModuleAsset, CellsUseOnlyWhatThePlayerImplements) {
    // Stored effect numbers: 0 to 15 are 0 to F and 16 up the lettered ones; 14, the E commands,
    // is left out.
    const std::set<uint32_t> implemented = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                            15, 16, 17, 20, 21, 25, 27, 29, 33};
    StoredModule m = read_module();
    for (size_t p = 0; p < m.patterns.size(); p++)
        for (size_t i = 0; i < m.patterns[p].cells.size(); i++) {
            const Cell& c = m.patterns[p].cells[i];
            std::string where = "pattern " + std::to_string(p) + " row " + std::to_string(i / 4) + " channel " +
                                std::to_string(i % 4);
            EXPECT_LE(c.note, 97u) << where;
            if (c.note >= 1 && c.note <= 96) {
                EXPECT_TRUE(c.instrument >= 1 && c.instrument <= 15) << where;
            }
            EXPECT_LE(c.instrument, 15u) << where;
            // 0 is an empty volume column and 0x10 to 0x50 set a volume; any other volume-column
            // command fails here.
            EXPECT_TRUE(c.volume == 0 || (c.volume >= 0x10 && c.volume <= 0x50)) << where;
            EXPECT_TRUE(implemented.count(c.effect)) << where << " effect " << c.effect;
        }
}

TEST(ModuleAsset, InstrumentsAndSampleDataFillTheFileExactly) {
    StoredModule m = read_module();
    ASSERT_EQ(m.instruments.size(), 15u);
    for (size_t i = 0; i < m.instruments.size(); i++) {
        const StoredInstrument& in = m.instruments[i];
        EXPECT_TRUE(in.sample_count >= 1 && in.sample_count <= 16) << "instrument " << i;
        EXPECT_LE(in.volume_points, 12u) << "instrument " << i;
        // With bit 1 of the type set the sustain point is used, so it must index an existing
        // point.
        if (in.volume_type & 2) {
            EXPECT_LT(in.volume_sustain, in.volume_points) << "instrument " << i;
        }
        for (const StoredSample& s : in.samples) {
            EXPECT_GT(s.length, 0u) << "instrument " << i;
            if (s.type & 3) {
                EXPECT_LE(s.loop_start + s.loop_length, s.length) << "instrument " << i;
            }
        }
    }
    EXPECT_FALSE(m.overrun);
    // No overrun and an end at exactly the file size together mean the stored sizes account for
    // every byte.
    EXPECT_EQ(m.end, 24495u) << "the last sample must end the file";
}
