// Plays a module through libopenmpt, an independent XM player, and prints what it
// finds: the order and channel counts, the song length, and the level of every
// order of one pass through the song (RMS and peak of the stereo render, in 16-bit
// units; rendered in float, so that a peak beyond full scale shows as such).
// Usage: module_probe FILE.xm   (exit status 1 when the file cannot be read)
#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

static const int32_t RATE = 44100;
static const size_t CHUNK = 256;  // frames between looks at the playing order

struct OrderLevel {
    double sum_of_squares = 0.0;
    uint64_t samples = 0;
    double peak = 0.0;
};

static std::vector<char> read_file(const char* path) {
    std::vector<char> bytes;
    FILE* f = std::fopen(path, "rb");
    if (!f) return bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

// Renders until the song ends, adding each chunk to the order playing after it.
static std::vector<OrderLevel> measure_orders(openmpt_module* module, int32_t orders) {
    std::vector<OrderLevel> levels(orders);
    std::vector<float> buffer(CHUNK * 2);
    size_t frames;
    while ((frames = openmpt_module_read_interleaved_float_stereo(module, RATE, CHUNK, buffer.data())) > 0) {
        int32_t order = openmpt_module_get_current_order(module);
        if (order < 0 || order >= orders) continue;
        OrderLevel& level = levels[order];
        for (size_t i = 0; i < frames * 2; i++) {
            double v = buffer[i] * 32768.0;
            level.sum_of_squares += v * v;
            level.peak = std::fmax(level.peak, std::fabs(v));
        }
        level.samples += frames * 2;
    }
    return levels;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: module_probe FILE.xm\n");
        return 1;
    }
    std::vector<char> bytes = read_file(argv[1]);
    openmpt_module* module = bytes.empty() ? nullptr
        : openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr);
    if (!module) {
        std::fprintf(stderr, "module_probe: libopenmpt cannot load %s\n", argv[1]);
        return 1;
    }
    int32_t orders = openmpt_module_get_num_orders(module);
    std::printf("orders %d\nchannels %d\nseconds %.3f\n", orders, openmpt_module_get_num_channels(module),
                openmpt_module_get_duration_seconds(module));
    std::vector<OrderLevel> levels = measure_orders(module, orders);
    double peak = 0.0;
    for (int32_t o = 0; o < orders; o++) {
        double rms = levels[o].samples ? std::sqrt(levels[o].sum_of_squares / levels[o].samples) : 0.0;
        std::printf("order %d rms %.0f peak %.0f\n", o, rms, levels[o].peak);
        peak = std::fmax(peak, levels[o].peak);
    }
    std::printf("peak %.0f\n", peak);
    openmpt_module_destroy(module);
    return 0;
}
