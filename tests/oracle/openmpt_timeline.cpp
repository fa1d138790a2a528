// The reference timeline of an XM module from libopenmpt, in xm_render's format:
//   openmpt_timeline [--seconds N] IN.xm
// prints "order,row,frame,time_ms" whenever a row starts, rendering one frame at a time
// at 44,100 Hz, until a row comes round again or N seconds have passed.
#include <libopenmpt/libopenmpt.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

static constexpr int32_t RATE = 44100;

int main(int argc, char** argv) {
    double seconds = 0;
    const char* path = nullptr;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
        else path = argv[i];
    }
    if (!path) {
        std::fprintf(stderr, "usage: openmpt_timeline [--seconds N] IN.xm\n");
        return 2;
    }
    std::ifstream file(path, std::ios::binary);
    try {
        openmpt::module module(file);
        module.set_repeat_count(-1);  // play on past the end, as the intro does
        int64_t limit = seconds > 0 ? (int64_t)(seconds * RATE) : INT64_MAX;
        std::vector<uint8_t> played(256 * 256, 0);
        int last_order = -1, last_row = -1;
        float frame_out[2];
        std::printf("order,row,frame,time_ms\n");
        for (int64_t frame = 0; frame < limit; frame++) {
            if (module.read(RATE, 1, frame_out) == 0) break;
            int order = module.get_current_order(), row = module.get_current_row();
            if (order == last_order && row == last_row) continue;
            last_order = order;
            last_row = row;
            uint8_t& seen = played[(order & 255) * 256 + (row & 255)];
            if (seen) break;
            seen = 1;
            std::printf("%d,%d,%lld,%lld\n", order, row, (long long)frame, (long long)(frame * 1000 / RATE));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "openmpt_timeline: %s\n", e.what());
        return 1;
    }
    return 0;
}
