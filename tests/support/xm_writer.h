// Assembles XM modules in memory, so each test case is a readable fixture. Fields left at
// their defaults give a small valid module; tests change the one field they are about.
#pragma once
#include <cstdint>
#include <vector>

typedef std::vector<uint8_t> Bytes;

struct XmCell {
    uint8_t note, instrument, volume, effect, parameter;
};

struct XmPattern {
    uint16_t rows = 1;
    Bytes packed;  // the pattern data exactly as stored; its size is written before it
};

struct XmSample {
    uint32_t length = 0;  // in bytes, as the file stores it
    uint32_t loop_start = 0, loop_length = 0;
    uint8_t volume = 64;
    int8_t finetune = 0;
    uint8_t type = 0;  // bits 0/1 loop, bit 4 16-bit
    uint8_t panning = 128;
    int8_t relative_note = 0;
    Bytes data;  // written after all headers of its instrument, as stored (delta-coded)
};

struct XmEnvelope {
    uint16_t points[12][2] = {};  // x, y
    uint8_t count = 0, sustain = 0, loop_start = 0, loop_end = 0, type = 0;
};

struct XmInstrument {
    int64_t header_size = -1;   // -1: 263 with samples, 29 without
    int32_t sample_count = -1;  // -1: samples.size()
    uint8_t sample_map[96] = {};
    XmEnvelope vol, pan;
    uint8_t autovib_type = 0, autovib_sweep = 0, autovib_depth = 0, autovib_rate = 0;
    uint16_t fadeout = 0;
    std::vector<XmSample> samples;
};

struct XmModule {
    uint32_t header_size = 276;
    uint16_t song_length = 1, restart_position = 0, channels = 2;
    int32_t pattern_count = -1;     // -1: patterns.size()
    int32_t instrument_count = -1;  // -1: instruments.size()
    uint16_t flags = 1, speed = 6, bpm = 125;
    uint8_t orders[256] = {};
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

// The whole file.
Bytes xm_write(const XmModule& module);

// Pattern data: the plain five-byte form, and the packed form with only the non-zero bytes.
void xm_put_plain_cell(Bytes& out, const XmCell& cell);
void xm_put_packed_cell(Bytes& out, const XmCell& cell);

// Delta coding as XM stores sample data.
Bytes xm_delta_8(const std::vector<int8_t>& values);
Bytes xm_delta_16(const std::vector<int16_t>& values);

// A small valid module: 2 channels, one stored pattern of 2 rows with a note, and one
// instrument holding one 8-bit sample of 4 frames.
XmModule xm_small_module();
