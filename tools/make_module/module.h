// The module as the generator builds it before writing: plain records close to the
// XM file's own layout.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int MODULE_CHANNELS = 4;
constexpr int MODULE_ROWS = 64;
constexpr uint8_t KEY_OFF = 97;  // the XM note byte that releases a note

// The instruments, numbered as the patterns name them (1-based, as in the file).
enum InstrumentNumber {
    KICK = 1, SNARE, CLOSED_HAT, OPEN_HAT, CRASH, CLAP, RISER, BASS, DRIVE_BASS, LEAD, BELL,
    PAD_MINOR, PAD_MAJOR, STRINGS, TOM,
    INSTRUMENT_COUNT = TOM
};

struct XmCell {
    uint8_t note;        // 0 none, 1..96 = C-0..B-7, KEY_OFF
    uint8_t instrument;  // 0 none, else an InstrumentNumber
    uint8_t volume;      // volume column: 0 none, 0x10..0x50 set volume 0..64
    uint8_t effect;
    uint8_t parameter;
};

struct XmPattern {
    std::vector<XmCell> cells;  // MODULE_ROWS x MODULE_CHANNELS, row-major
};

struct XmEnvelopePoint {
    uint16_t tick;
    uint16_t value;  // 0..64
};

struct XmEnvelope {
    std::vector<XmEnvelopePoint> points;  // none = envelope off; at most 12
    int sustain;                          // point index, or -1 for none
};

// One instrument with its single sample, 8-bit signed.
struct XmInstrument {
    std::string name;
    std::vector<int8_t> data;
    bool looped;           // forward loop over [loop_start, loop_start + loop_length)
    uint32_t loop_start;   // in frames
    uint32_t loop_length;
    uint8_t volume;        // 0..64
    uint8_t panning;       // 0..255, 128 centre
    int8_t relative_note;  // semitones
    XmEnvelope volume_envelope;
    uint16_t fadeout;      // per tick, as stored in the file
    uint8_t vibrato_type, vibrato_sweep, vibrato_depth, vibrato_rate;
};

struct XmModule {
    std::string name;
    uint16_t speed;  // ticks per row
    uint16_t bpm;
    std::vector<uint8_t> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;  // instruments[0] is number 1
};
