/*
 * Serializes an XmModule into XM bytes for the loader tests: a 60-byte preamble and the sized
 * header, then every pattern, then every instrument with all its sample headers followed by all
 * their data, in little-endian order. Sizes and counts come from the module, so a test can set
 * header sizes or counts that disagree with the content, and a negative count means the vector's
 * length. Helpers build packed or plain pattern cells, delta-coded sample data and a small module.
 */
#include "support/xm_writer.h"

#include <cstring>

static void put_u8(Bytes& out, uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
// Low byte first; put_u32 is two put_u16 calls, low half first.
static void put_u16(Bytes& out, uint32_t v) {
    put_u8(out, v);
    put_u8(out, v >> 8);
}
static void put_u32(Bytes& out, uint32_t v) {
    put_u16(out, v);
    put_u16(out, v >> 16);
}
// Writes exactly size bytes: the text cut to size, or padded with zeros.
static void put_text(Bytes& out, const char* text, size_t size) {
    size_t n = std::strlen(text);
    for (size_t i = 0; i < size; i++) put_u8(out, i < n ? static_cast<uint8_t>(text[i]) : 0);
}

static void put_header(Bytes& out, const XmModule& m) {
    put_text(out, "Extended Module: ", 17);
    put_text(out, "fixture", 20);
    put_u8(out, 0x1A);
    put_text(out, "writer", 20);
    put_u16(out, 0x0104);
    // The size counts from this field: 4 + 8 fields × 2 + 256 orders = 276 bytes after the 60-byte
    // preamble of 17 + 20 + 1 + 20 + 2.
    put_u32(out, m.header_size);
    put_u16(out, m.song_length);
    put_u16(out, m.restart_position);
    put_u16(out, m.channels);
    put_u16(out, m.pattern_count < 0 ? m.patterns.size() : m.pattern_count);
    put_u16(out, m.instrument_count < 0 ? m.instruments.size() : m.instrument_count);
    put_u16(out, m.flags);
    put_u16(out, m.speed);
    put_u16(out, m.bpm);
    out.insert(out.end(), m.orders, m.orders + 256);
    // A header size other than 276 moves the patterns; pad or cut to match.
    out.resize(60 + m.header_size);
}

static void put_pattern(Bytes& out, const XmPattern& p) {
    // A pattern header length of 9 = 4 + 1 + 2 + 2 bytes, then packing type 0.
    put_u32(out, 9);
    put_u8(out, 0);
    put_u16(out, p.rows);
    put_u16(out, p.packed.size());
    out.insert(out.end(), p.packed.begin(), p.packed.end());
}

static void put_envelope_points(Bytes& out, const XmEnvelope& e) {
    for (const auto& point : e.points) {
        put_u16(out, point[0]);
        put_u16(out, point[1]);
    }
}

static void put_sample_header(Bytes& out, const XmSample& s) {
    put_u32(out, s.length);
    put_u32(out, s.loop_start);
    put_u32(out, s.loop_length);
    put_u8(out, s.volume);
    put_u8(out, static_cast<uint8_t>(s.finetune));
    put_u8(out, s.type);
    put_u8(out, s.panning);
    put_u8(out, static_cast<uint8_t>(s.relative_note));
    put_u8(out, 0);
    put_text(out, "sample", 22);
}

static void put_instrument(Bytes& out, const XmInstrument& ins) {
    size_t start = out.size();
    bool with_samples = !ins.samples.empty();
    // By default 29 bytes (4 + 22 + 1 + 2) without samples and 263 with them; the resize below
    // pads or cuts to whatever size is used.
    uint32_t header_size = ins.header_size >= 0 ? ins.header_size : with_samples ? 263 : 29;
    put_u32(out, header_size);
    put_text(out, "instrument", 22);
    put_u8(out, 0);
    put_u16(out, ins.sample_count < 0 ? ins.samples.size() : ins.sample_count);
    if (with_samples) {
        // Sample header size 40, matching put_sample_header's 3 × 4 + 6 + 22 bytes.
        put_u32(out, 40);
        out.insert(out.end(), ins.sample_map, ins.sample_map + 96);
        put_envelope_points(out, ins.vol);
        put_envelope_points(out, ins.pan);
        for (uint8_t b : {ins.vol.count, ins.pan.count, ins.vol.sustain, ins.vol.loop_start, ins.vol.loop_end,
                          ins.pan.sustain, ins.pan.loop_start, ins.pan.loop_end, ins.vol.type, ins.pan.type,
                          ins.autovib_type, ins.autovib_sweep, ins.autovib_depth, ins.autovib_rate})
            put_u8(out, b);
        put_u16(out, ins.fadeout);
    }
    out.resize(start + header_size);  // reserved bytes, or a cut for a short header
    // All sample headers come first, then all sample data in the same order.
    for (const XmSample& s : ins.samples) put_sample_header(out, s);
    for (const XmSample& s : ins.samples) out.insert(out.end(), s.data.begin(), s.data.end());
}

Bytes xm_write(const XmModule& m) {
    Bytes out;
    put_header(out, m);
    for (const XmPattern& p : m.patterns) put_pattern(out, p);
    for (const XmInstrument& ins : m.instruments) put_instrument(out, ins);
    return out;
}

void xm_put_plain_cell(Bytes& out, const XmCell& c) {
    for (uint8_t b : {c.note, c.instrument, c.volume, c.effect, c.parameter}) put_u8(out, b);
}

void xm_put_packed_cell(Bytes& out, const XmCell& c) {
    const uint8_t fields[5] = {c.note, c.instrument, c.volume, c.effect, c.parameter};
    // Bit 7 marks a packed cell and bits 0 to 4 say which of the five fields follow, so an empty
    // cell is the single byte 0x80 and {49, 1, 0x40, 0, 0} is 0x87 followed by three bytes.
    uint8_t flags = 0x80;
    for (int i = 0; i < 5; i++)
        if (fields[i]) flags |= static_cast<uint8_t>(1 << i);
    put_u8(out, flags);
    for (uint8_t b : fields)
        if (b) put_u8(out, b);
}

Bytes xm_delta_8(const std::vector<int8_t>& values) {
    Bytes out;
    uint8_t previous = 0;
    for (int8_t v : values) {
        // Each byte is the difference from the previous value modulo 256: {0, 64, -64, 127}
        // becomes 0, 64, 128, 191.
        put_u8(out, static_cast<uint8_t>(v) - previous);
        previous = static_cast<uint8_t>(v);
    }
    return out;
}

Bytes xm_delta_16(const std::vector<int16_t>& values) {
    Bytes out;
    uint16_t previous = 0;
    for (int16_t v : values) {
        // The same per 16-bit value, wrapping modulo 65536.
        put_u16(out, static_cast<uint16_t>(static_cast<uint16_t>(v) - previous));
        previous = static_cast<uint16_t>(v);
    }
    return out;
}

// One two-row pattern holding four cells, packed and plain mixed, and one instrument with one
// 4-frame sample stored as 8-bit deltas; every other field keeps XmModule's defaults.
XmModule xm_small_module() {
    XmModule m;
    XmPattern p;
    p.rows = 2;
    xm_put_packed_cell(p.packed, {49, 1, 0x40, 0, 0});  // C-4, instrument 1, volume 48
    xm_put_packed_cell(p.packed, {});
    xm_put_plain_cell(p.packed, {0, 0, 0, 15, 3});  // speed 3
    xm_put_packed_cell(p.packed, {97, 0, 0, 0, 0});  // key off
    m.patterns.push_back(p);
    XmInstrument ins;
    XmSample s;
    s.data = xm_delta_8({0, 64, -64, 127});
    s.length = 4;
    ins.samples.push_back(s);
    m.instruments.push_back(ins);
    return m;
}
