// The loaded module and its playback counters, as the loader builds them and the
// sequencer, voice bridge and audio engine read them.
#pragma once
#include <cstdint>

// One pattern cell, five unsigned bytes.
struct Cell {
    uint8_t note;        // 0 = none, 1..96 = C-0..B-7, KEY_OFF_NOTE = key off
    uint8_t instrument;  // 0 = none, 1..128
    uint8_t volume;      // volume-column byte, 0 = none
    uint8_t effect;      // 0..35; letters count on from 10 (A = 10 .. X = 33)
    uint8_t parameter;
};

struct Pattern {
    int32_t rows;  // 1..256
    Cell* cells;   // rows x channel_count, row-major; owned
};

struct EnvelopePoint {
    uint16_t x;  // tick
    uint16_t y;  // value 0..64
};

enum : uint8_t { LOOP_NONE = 1, LOOP_FORWARD = 2, LOOP_PINGPONG = 4 };

// Sample storage, as the loader allocates it (one block, freed by song_free):
//   data[-1]                 guard frame, 0: a ping-pong reflection at a loop starting at 0 may
//                            make the interpolation read one frame before the first
//   data[0 .. length-1]      the frames
//   data[length .. length+7] spare frames, 0 except the loop fix-up frame at the loop end
//   16 more bytes            so unaligned 16- or 32-byte vector loads at the last frames stay
//                            inside the allocation (their contents are unspecified)
constexpr uint32_t SAMPLE_GUARD_FRAMES = 1;
constexpr uint32_t SAMPLE_SPARE_FRAMES = 8;
constexpr uint32_t SAMPLE_SLACK_BYTES = 16;

struct Sample {
    int16_t* data;          // length + 8 frames (spare frames zero), null when length is 0
    uint32_t length;        // frames
    uint32_t loop_start;    // frames
    uint32_t loop_length;   // frames; loop_start + loop_length is the loop end
    uint8_t volume;         // 0..64
    int8_t finetune;        // 128 steps per semitone
    int32_t panning;        // 0..255
    uint8_t bits;           // 8 or 16 as stored; 16 once loaded
    uint8_t loop_type;      // LOOP_NONE, LOOP_FORWARD or LOOP_PINGPONG; LOOP_NONE: loop is 0..length
    int8_t relative_note;   // semitones added to every note
};

struct Instrument {
    int32_t sample_count;  // 0..16
    Sample* samples[16];   // slots past sample_count point at silent_sample
    uint8_t sample_map[96];  // slot per note 0..95; 16 and above mean no sample
    EnvelopePoint vol_env_points[20];
    EnvelopePoint pan_env_points[20];
    uint8_t vol_env_count, pan_env_count;  // 0..12; an envelope with fewer than 2 points is off
    uint8_t vol_env_sustain, vol_env_loop_start, vol_env_loop_end;  // below the count when used
    uint8_t pan_env_sustain, pan_env_loop_start, pan_env_loop_end;
    uint8_t vol_env_type, pan_env_type;  // bit 0 on, bit 1 sustain, bit 2 loop
    uint8_t autovib_type;                // 0..3
    uint8_t autovib_sweep, autovib_depth, autovib_rate;
    uint16_t fadeout;  // per tick: twice the file's value
};

struct Song;
typedef void (*TickHandler)(Song* song);
// Writes byte_count bytes of raw frames (8- or 16-bit as bits says) into buffer; indices 0-based.
typedef void (*SampleLoader)(void* buffer, int32_t byte_count, uint8_t bits, int32_t instrument_index,
                             int32_t sample_index);

struct Song {
    Pattern* patterns;        // pattern_count entries; owned
    Instrument* instruments;  // instrument_count entries; owned
    int32_t tick_frames_left; // output frames until the next tick
    int32_t tick_frames;      // output frames per tick
    int16_t song_length;      // order-table entries in use, 1..256
    int16_t restart_position; // below song_length
    int16_t channel_count;    // 1..32
    int32_t used_pattern_count;
    int32_t pattern_count;
    int16_t instrument_count; // 0..128
    int16_t flags;            // bit 0 set: linear frequency table; clear: Amiga periods
    int16_t default_speed;
    int16_t default_bpm;      // 32..255
    uint8_t orders[256];
    uint8_t initial_global_volume;
    int32_t global_volume;    // 0..64
    uint8_t global_volume_slide;
    int32_t tick;
    int32_t speed;
    int32_t bpm;
    int32_t row;
    int32_t order;
    int32_t next_row;         // -1 = none
    int32_t next_order;       // -1 = none
    int32_t elapsed_ms;
    TickHandler tick_handler;
    SampleLoader sample_loader;
};

constexpr uint8_t KEY_OFF_NOTE = 255;

// Stand-ins for an instrument number out of range or a note that maps to no sample: every
// field zero, no data. Shared by all songs and never freed.
extern Sample silent_sample;
extern Instrument silent_instrument;
