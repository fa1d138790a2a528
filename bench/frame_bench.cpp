// One frame's fixed work (noise, two blur passes, copy, conversion), the ring table
// build and one rings frame, each beside a memcpy of about what the fixed passes
// read and write. Plain one-byte-at-a-time versions show what the fast paths save.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "driver/palette.h"
#include "effects/canvas.h"
#include "effects/noise.h"
#include "effects/rings.h"
#include "ratio_reporter.h"

namespace {

// Bytes copied per iteration by the memcpy baseline.
constexpr size_t REFERENCE_BYTES = 1152000;

// The static flag means buffers and tables are built once for the whole run, so every later
// benchmark starts from whatever canvas and frame contents the earlier ones left.
void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    alloc_buffers();
    build_noise_table();
    build_palettes();
    build_ring_table();
}

void BM_MemcpyReference(benchmark::State& state) {
    std::vector<uint8_t> from(REFERENCE_BYTES, 1), to(REFERENCE_BYTES);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), REFERENCE_BYTES);
        // Both calls keep the copy from being dropped as a store that is never read.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_FixedFrameWork(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        fill_noise();
        // Two blur passes per frame, matching the plain version below.
        blur_with(canvas, previous_frame);
        blur_with(canvas, previous_frame);
        std::memcpy(previous_frame, canvas, CANVAS_SIZE);
        palette_to_truecolor(previous_frame, current_palette, frame_pixels);
        benchmark::ClobberMemory();
    }
}

// The same work written the plain way: a wrap test per noise byte, a widening
// average and a palette read per pixel.
void plain_fixed_frame(int32_t* cursor) {
    for (int32_t i = 0; i < CANVAS_SIZE; i++) {
        // The cursor carries across calls through the pointer, so each frame continues the noise
        // where the previous one stopped, wrapping to 0 after the last table index.
        canvas[i] = (uint8_t)noise_table[*cursor];
        if (++*cursor > NOISE_TABLE_SIZE - 1) *cursor = 0;
    }
    for (int pass = 0; pass < 2; pass++)
        for (int32_t i = 0; i < CANVAS_SIZE; i++) canvas[i] = (uint8_t)((previous_frame[i] + canvas[i]) >> 1);
    for (int32_t i = 0; i < CANVAS_SIZE; i++) previous_frame[i] = canvas[i];
    for (int32_t i = 0; i < CANVAS_SIZE; i++) {
        const PaletteEntry& e = current_palette->entries[previous_frame[i]];
        // Packs each entry as 0x00RRGGBB.
        frame_pixels[i] = e.red * 65536u + e.green * 256u + e.blue;
    }
}

void BM_PlainFixedFrameWork(benchmark::State& state) {
    set_up();
    int32_t cursor = 0;
    for (auto _ : state) {
        plain_fixed_frame(&cursor);
        benchmark::ClobberMemory();
    }
}

void BM_RingTableBuild(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        // The full table is rebuilt on each iteration; its time is reported in milliseconds.
        build_ring_table();
        benchmark::ClobberMemory();
    }
}

void BM_PlainRingTableBuild(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        for (int32_t y = 0; y < RING_TABLE_HEIGHT; y++) {
            for (int32_t x = 0; x < RING_TABLE_WIDTH; x++) {
                // Distances and angles are measured from the point (320, 200).
                int32_t dx = x - 320, dy = y - 200;
                double a = std::atan2((double)dy, (double)dx);
                double s = std::sin(15 * a) * 12.17535314687799;
                double c = std::cos(18 * a) * 40.5845104895933;
                double r = std::sqrt((double)(dx * dx + dy * dy));
                // Radius plus the two angular ripples, truncated to an int and then kept to its
                // low byte.
                ring_table[y * RING_TABLE_WIDTH + x] = (uint8_t)(int32_t)(r + (c + s));
            }
        }
        benchmark::ClobberMemory();
    }
}

void BM_RingsFrame(benchmark::State& state) {
    set_up();
    float t = 0.0f;
    for (auto _ : state) {
        draw_rings(t);
        // Moving t on by 0.016 per iteration makes each iteration draw a different frame instead
        // of repeating one.
        t += 0.016f;
        benchmark::ClobberMemory();
    }
}

// The fixed passes one at a time.
void BM_Noise(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        fill_noise();
        benchmark::ClobberMemory();
    }
}

void BM_Blur(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        blur_with(canvas, previous_frame);
        benchmark::ClobberMemory();
    }
}

void BM_Convert(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        palette_to_truecolor(previous_frame, current_palette, frame_pixels);
        benchmark::ClobberMemory();
    }
}

void BM_ConvertPlain(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        // The plain conversion over the same buffers, for comparison with the one above.
        palette_to_truecolor_plain(previous_frame, current_palette, frame_pixels);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_MemcpyReference);
BENCHMARK(BM_FixedFrameWork);
BENCHMARK(BM_PlainFixedFrameWork);
BENCHMARK(BM_Noise);
BENCHMARK(BM_Blur);
BENCHMARK(BM_Convert);
BENCHMARK(BM_ConvertPlain);
BENCHMARK(BM_RingsFrame);
// Table builds take far longer than the other benchmarks, so they are reported in milliseconds.
BENCHMARK(BM_RingTableBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRingTableBuild)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The reporter is given the name registered for the memcpy benchmark, so that string must
    // match the BENCHMARK registration above.
    RatioReporter reporter("BM_MemcpyReference");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
