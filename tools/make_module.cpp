// Writes the intro's music module: an XM file of 24 orders, 4 channels and 15
// synthesised instruments, exactly 24,495 bytes long. The crash cymbal's length is
// what brings the file to that size.
// Usage: make_module OUT.xm   (exit status 0 on success, 1 on failure)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/common/file_bytes.h"
#include "tools/make_module/instruments.h"
#include "tools/make_module/song.h"
#include "tools/make_module/xm_writer.h"

static const size_t FILE_SIZE = 24495;
static const uint32_t SHORTEST_CRASH = 2000;  // frames; shorter would sound like a hat

// The largest sum our mixer can reach on one side: every channel at its loudest
// note, with full envelope, fadeout and global volume (the voice volume is then
// volume x 255 / 128, truncated, and the side's gain panning x that / 255).
static int32_t mixer_peak_bound(const XmModule& module) {
    int32_t total = 0;
    for (int channel = 0; channel < MODULE_CHANNELS; channel++) {
        int32_t loudest = 0;
        for (const XmPattern& pattern : module.patterns)
            for (int row = 0; row < MODULE_ROWS; row++) {
                const XmCell& cell = pattern.cells[row * MODULE_CHANNELS + channel];
                if (!cell.instrument) continue;
                const XmInstrument& in = module.instruments[cell.instrument - 1];
                int32_t peak = 0;
                for (int8_t frame : in.data) peak = std::max(peak, std::abs((int32_t)frame));
                int32_t volume = cell.volume ? cell.volume - 0x10 : in.volume;
                int32_t voice = volume * 255 / 128;
                int32_t side = (in.panning > 127 ? in.panning : 255 - in.panning) * voice / 255;
                int32_t level = peak * 256 * side / 255;
                if (level > loudest) loudest = level;
            }
        total += loudest;
    }
    return total;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_module OUT.xm\n");
        return 1;
    }
    XmModule module{"tarvek", 3, 144, {}, {}, build_instruments(0)};
    std::string error;
    if (!compose_song(&module, &error)) {
        std::fprintf(stderr, "make_module: %s\n", error.c_str());
        return 1;
    }
    if (!module_fits_the_format(module, &error)) {
        std::fprintf(stderr, "make_module: %s\n", error.c_str());
        return 1;
    }
    size_t without_crash = xm_file_bytes(module).size();
    if (without_crash + SHORTEST_CRASH > FILE_SIZE) {
        std::fprintf(stderr, "make_module: %zu bytes before the crash leave it too short\n", without_crash);
        return 1;
    }
    uint32_t crash_length = (uint32_t)(FILE_SIZE - without_crash);
    module.instruments = build_instruments(crash_length);
    std::vector<uint8_t> bytes = xm_file_bytes(module);
    if (bytes.size() != FILE_SIZE || !file_bytes_write(argv[1], bytes)) {
        std::fprintf(stderr, "make_module: cannot write %s (%zu bytes)\n", argv[1], bytes.size());
        return 1;
    }
    std::printf("%zu bytes, %zu patterns, crash %u frames, peak bound in our mixer %d of 32767\n", bytes.size(),
                module.patterns.size(), crash_length, mixer_peak_bound(module));
    return 0;
}
