// Whole frames of each scene, composed headless through compose_frame with every
// start-up table built. The fixed per-frame work alone (noise, blur, copy and
// conversion in an empty order) is the reference the scenes are compared with.
#include <benchmark/benchmark.h>

#include <cstring>

#include "driver/frame.h"
#include "driver/palette.h"
#include "driver/timeline.h"
#include "effects/canvas.h"
#include "effects/font.h"
#include "effects/noise.h"
#include "effects/rings.h"
#include "effects/rotation.h"

namespace {

// Every glyph cell solid ink: the most pixels draw_text can have to write.
void fill_font_sheet_with_ink() {
    std::memset(font_sheet, 0, CANVAS_SIZE);
    for (int32_t g = 0; g < 27; g++)
        for (int32_t r = 0; r < 15; r++)
            for (int32_t c = 0; c < 10; c++) font_sheet[(1 + r) * CANVAS_WIDTH + 1 + 11 * g + c] = 119;
}

// The start-up steps without a presenter, resources or music.
void build_start_up_tables() {
    static bool built = false;
    if (built) return;
    alloc_buffers();
    build_ring_table();
    build_scene_clouds();
    build_noise_table();
    fill_font_sheet_with_ink();
    extract_glyphs();
    build_palettes();
    init_rotation_tables();
    built = true;
}

// args: order, row, whole seconds. A second of frames runs first so that texts have
// faded in and the clouds have turned.
void BM_scene(benchmark::State& state) {
    build_start_up_tables();
    FrameTime time{0.0f, (int32_t)state.range(0), (int32_t)state.range(1), (uint32_t)state.range(2)};
    for (int f = 0; f < 60; f++) {
        time.time_s += 1.0f / 60.0f;
        compose_frame(&time);
    }
    for (auto _ : state) {
        time.time_s += 1.0f / 60.0f;
        compose_frame(&time);
        benchmark::DoNotOptimize(frame_pixels[0]);
    }
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_scene)->Name("reference_empty_order")->Args({1, 10, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene)->Name("opening_titles")->Args({3, 10, 8})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene)->Name("point_cloud_morph_and_credits")->Args({6, 10, 20})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene)->Name("trousers_line")->Args({10, 10, 30})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene)->Name("tunnel_frozen_wobble")->Args({12, 10, 40})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene)->Name("tunnel_moving_wobble")->Args({14, 10, 46})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene)->Name("interference_rings")->Args({16, 10, 53})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene)->Name("torus_zoom_four_blurs")->Args({18, 60, 60})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene)->Name("torus_words_leave")->Args({19, 30, 63})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene)->Name("helix_and_greetings")->Args({21, 10, 70})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene)->Name("final_title")->Args({23, 10, 77})->Unit(benchmark::kMicrosecond);
