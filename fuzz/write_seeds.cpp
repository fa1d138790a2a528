// Writes the loader's fuzzing seeds, small modules that reach every section of the format,
// into the directory given as the argument.
#include <cstdio>
#include <string>

#include "support/xm_writer.h"

// Writes dir/name.xm. fclose runs before ok is tested, so the file is closed even after a short
// write. Returns false when the file cannot be opened, written in full or closed.
static bool write_seed(const std::string& dir, const char* name, const XmModule& module) {
    Bytes bytes = xm_write(module);
    std::FILE* f = std::fopen((dir + "/" + name + ".xm").c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Instrument 0 gets two copies of a 16-value sample that loops from 4 for 8, with each width's
// extremes side by side. Flag 0x10 marks 16-bit data, and length is the encoded size.
static XmModule sampled(uint8_t type, bool sixteen_bit) {
    XmModule m = xm_small_module();
    XmSample s;
    s.type = type;
    s.loop_start = 4;
    s.loop_length = 8;
    if (sixteen_bit) {
        s.data = xm_delta_16({0, 1000, -1000, 32767, -32768, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        s.type |= 0x10;
    } else {
        s.data = xm_delta_8({0, 10, -10, 127, -128, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    }
    s.length = static_cast<uint32_t>(s.data.size());
    m.instruments[0].samples = {s, s};
    return m;
}

static XmModule enveloped() {
    XmModule m = xm_small_module();
    XmInstrument& ins = m.instruments[0];
    // Both envelopes get the points (0, 64), (8, 48), (16, 32) and (24, 16); only the volume
    // envelope has a sustain point and a loop.
    for (int k = 0; k < 4; k++) {
        ins.vol.points[k][0] = ins.pan.points[k][0] = static_cast<uint16_t>(k * 8);
        ins.vol.points[k][1] = ins.pan.points[k][1] = static_cast<uint16_t>(64 - k * 16);
    }
    ins.vol.count = ins.pan.count = 4;
    ins.vol.sustain = 1;
    ins.vol.loop_start = 1;
    ins.vol.loop_end = 3;
    ins.vol.type = ins.pan.type = 7;
    ins.fadeout = 256;
    ins.autovib_type = 1;
    ins.autovib_depth = 4;
    ins.autovib_rate = 8;
    return m;
}

static XmModule patterned() {
    XmModule m = xm_small_module();
    m.song_length = 4;
    m.orders[1] = 1;
    m.orders[2] = 5;  // not stored
    m.orders[3] = 0;
    m.restart_position = 1;
    XmPattern empty;
    empty.rows = 16;  // packed size 0
    m.patterns.push_back(empty);
    // Inserted first, the empty instrument moves the sampled one to index 1.
    m.instruments.insert(m.instruments.begin(), XmInstrument{});  // no samples
    return m;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_seeds DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    // The && chain stops at the first failed write, so the seeds after it are not written. Status
    // 2 means wrong usage and 1 means a write failure.
    bool ok = write_seed(dir, "small", xm_small_module()) && write_seed(dir, "forward8", sampled(1, false)) &&
              write_seed(dir, "pingpong16", sampled(2, true)) && write_seed(dir, "envelopes", enveloped()) &&
              write_seed(dir, "patterns", patterned());
    if (!ok) std::fprintf(stderr, "write_seeds: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
