/*
 * Builds an XM file in one growing byte vector, in file order: the song header with its 256-byte
 * order table, each pattern packed, then for each instrument its header followed by one sample
 * header and the delta-coded frames. Every integer goes through put8, put16 and put32, low byte
 * first. Nothing is written back later, so each size field is either a constant or computed before
 * the bytes it describes. xm_file_bytes checks nothing itself; module_fits_the_format tests the
 * limits that the written counts and tables depend on.
 */
#include "tools/make_module/xm_writer.h"

#include <string>

// 20 bytes of fields from this size field to the order table (4 + 8 × 2), plus the 256 order
// bytes, give 276. Offset 60 is 17 + 20 + 1 + 20 + 2.
static const uint32_t SONG_HEADER_SIZE = 276;        // counted from offset 60
// Adds up all the bytes that put_instrument_header writes, from this size field through the 22
// reserved bytes: 29 + 4 + 96 + 2 × 48 + 13 + 2 + 1 + 22 = 263.
static const uint32_t INSTRUMENT_HEADER_SIZE = 263;  // with the sample fields
// 4 + 4 + 4 for length and loop, six single bytes, and a 22-byte name: 40.
static const uint32_t SAMPLE_HEADER_SIZE = 40;

static void put8(std::vector<uint8_t>* out, uint32_t value) { out->push_back((uint8_t)value); }
static void put16(std::vector<uint8_t>* out, uint32_t value) {
    put8(out, value & 255);
    put8(out, (value >> 8) & 255);
}
static void put32(std::vector<uint8_t>* out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
// A text field of fixed width, padded with zero bytes.
static void put_text(std::vector<uint8_t>* out, const std::string& text, size_t width) {
    // Longer text is cut at width; no terminator is added, so a full-width name has none.
    for (size_t i = 0; i < width; i++) put8(out, i < text.size() ? (uint8_t)text[i] : 0);
}

static void put_song_header(std::vector<uint8_t>* out, const XmModule& module) {
    put_text(out, "Extended Module: ", 17);
    put_text(out, module.name, 20);
    put8(out, 0x1A);
    put_text(out, "tarvek module writer", 20);
    // Version 1.04, written as 04 then 01.
    put16(out, 0x0104);
    put32(out, SONG_HEADER_SIZE);
    put16(out, (uint32_t)module.orders.size());
    put16(out, 0);  // restart position
    put16(out, MODULE_CHANNELS);
    put16(out, (uint32_t)module.patterns.size());
    put16(out, (uint32_t)module.instruments.size());
    put16(out, 0);  // flags: Amiga periods
    put16(out, module.speed);
    put16(out, module.bpm);
    // Order slots past the list are zero.
    for (size_t i = 0; i < 256; i++) put8(out, i < module.orders.size() ? module.orders[i] : 0);
}

// Packed cells: a byte with bit 7 set and one bit per field present, then those fields.
static void put_pattern(std::vector<uint8_t>* out, const XmPattern& pattern) {
    std::vector<uint8_t> packed;
    for (const XmCell& cell : pattern.cells) {
        // A field that is zero is left out, so an empty cell is the single byte 0x80. Example:
        // note 49 with instrument 2 and nothing else gives mask 0x83, then 49, 2.
        const uint8_t fields[5] = {cell.note, cell.instrument, cell.volume, cell.effect, cell.parameter};
        uint8_t mask = 0x80;
        for (int f = 0; f < 5; f++)
            if (fields[f]) mask |= (uint8_t)(1 << f);
        packed.push_back(mask);
        for (int f = 0; f < 5; f++)
            if (fields[f]) packed.push_back(fields[f]);
    }
    // The pattern header is 9 bytes: this field, the packing byte and the two 16-bit counts.
    put32(out, 9);
    put8(out, 0);  // packing type
    put16(out, MODULE_ROWS);
    put16(out, (uint32_t)packed.size());
    out->insert(out->end(), packed.begin(), packed.end());
}

static void put_envelope_points(std::vector<uint8_t>* out, const XmEnvelope& envelope) {
    // Always 12 points (48 bytes); points beyond the envelope's own are zero.
    for (size_t i = 0; i < 12; i++) {
        put16(out, i < envelope.points.size() ? envelope.points[i].tick : 0);
        put16(out, i < envelope.points.size() ? envelope.points[i].value : 0);
    }
}

static void put_instrument_header(std::vector<uint8_t>* out, const XmInstrument& in) {
    const XmEnvelope& env = in.volume_envelope;
    put32(out, INSTRUMENT_HEADER_SIZE);
    put_text(out, in.name, 22);
    put8(out, 0);   // type
    put16(out, 1);  // one sample
    put32(out, SAMPLE_HEADER_SIZE);
    for (int note = 0; note < 96; note++) put8(out, 0);  // every note plays sample 0
    put_envelope_points(out, env);
    put_envelope_points(out, XmEnvelope{{}, -1});  // no panning envelope
    put8(out, (uint32_t)env.points.size());
    put8(out, 0);
    // A negative sustain (none) is written as point 0; the flag byte below tells the player to
    // ignore it.
    put8(out, env.sustain < 0 ? 0 : (uint32_t)env.sustain);
    put8(out, 0), put8(out, 0);  // volume loop points
    put8(out, 0), put8(out, 0), put8(out, 0);
    // Bit 0 turns the envelope on when it has points, bit 1 adds sustain. Example: points with
    // sustain 2 give 3; no points give 0 whatever the sustain.
    put8(out, env.points.empty() ? 0 : 1 | (env.sustain < 0 ? 0 : 2));
    put8(out, 0);
    put8(out, in.vibrato_type), put8(out, in.vibrato_sweep), put8(out, in.vibrato_depth), put8(out, in.vibrato_rate);
    put16(out, in.fadeout);
    put_text(out, "", 22);  // reserved
}

static void put_sample(std::vector<uint8_t>* out, const XmInstrument& in) {
    put32(out, (uint32_t)in.data.size());
    // Loop start and length are written as 0 when the sample does not loop.
    put32(out, in.looped ? in.loop_start : 0);
    put32(out, in.looped ? in.loop_length : 0);
    put8(out, in.volume);
    put8(out, 0);  // finetune
    put8(out, in.looped ? 1 : 0);
    put8(out, in.panning);
    // A negative relative note is stored as its two's-complement byte.
    put8(out, (uint8_t)in.relative_note);
    put8(out, 0);
    put_text(out, in.name, 22);
    int8_t last = 0;
    for (int8_t frame : in.data) {
        // Each byte is the difference from the previous frame, modulo 256. Example: frames 10 then
        // 5 give bytes 10 and 251.
        put8(out, (uint8_t)(frame - last));  // delta coding, wrapping in 8 bits
        last = frame;
    }
}

std::vector<uint8_t> xm_file_bytes(const XmModule& module) {
    std::vector<uint8_t> out;
    put_song_header(&out, module);
    for (const XmPattern& pattern : module.patterns) put_pattern(&out, pattern);
    for (const XmInstrument& in : module.instruments) {
        put_instrument_header(&out, in);
        put_sample(&out, in);
    }
    return out;
}

int module_fits_the_format(const XmModule& module, std::string* error) {
    // XM holds at most 255 patterns; the order list needs 1 to 256 entries to fit its table.
    if (module.patterns.size() > 255 || module.orders.empty() || module.orders.size() > 256) {
        *error = "too many patterns or orders";
        return 0;
    }
    for (uint8_t pattern : module.orders)
        if (pattern >= module.patterns.size()) {
            *error = "an order names a pattern that does not exist";
            return 0;
        }
    for (const XmInstrument& in : module.instruments) {
        const XmEnvelope& env = in.volume_envelope;
        // An envelope may have no points or 2 to 12; the sustain index must lie among them.
        bool envelope_ok = env.points.size() <= 12 && env.points.size() != 1 &&
                           (env.sustain < 0 || (size_t)env.sustain < env.points.size());
        // A loop must be nonempty and end within the sample data.
        bool loop_ok = !in.looped || (in.loop_length > 0 && in.loop_start + in.loop_length <= in.data.size());
        if (!envelope_ok || !loop_ok) {
            *error = "instrument \"" + in.name + "\": " + (envelope_ok ? "loop outside the sample" : "bad envelope");
            return 0;
        }
    }
    return 1;
}
