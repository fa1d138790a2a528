// Mixing speed in voice-frames per second (one voice added into one stereo output
// frame), for each inner loop this CPU has. The plain loop is the reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/engine_state.h"
#include "audio/mix_span.h"
#include "audio/mixer.h"
#include "audio/voice.h"

namespace {

constexpr int32_t BLOCK_FRAMES = 884;
constexpr uint32_t SAMPLE_FRAMES = 30000;

// Looped noise with the guard frame before and 8 spare frames after the data.
struct BenchSample {
    std::vector<int16_t> storage;
    Sample sample{};
    explicit BenchSample(uint32_t seed) : storage(1 + SAMPLE_FRAMES + 8) {
        for (int16_t& s : storage) {
            seed = seed * 1664525u + 1013904223u;
            s = static_cast<int16_t>(seed >> 16);
        }
        sample.data = storage.data() + 1;
        sample.length = SAMPLE_FRAMES;
        sample.loop_start = 1000;
        sample.loop_length = SAMPLE_FRAMES - 1000;
        sample.loop_type = LOOP_FORWARD;
        sample.data[SAMPLE_FRAMES] = sample.data[1000];
    }
};

void start_voices(std::vector<BenchSample>* samples, int32_t count) {
    set_output_rate(44100);
    reset_voice_table();
    for (int32_t i = 0; i < count; i++) {
        Voice* v = &voice_table[i];
        v->sample = &(*samples)[i % samples->size()].sample;
        // Steps from about 0.19 (C-4 at 8363 Hz) to about 1.5, as a song's notes give.
        uint64_t step = 814485521u + static_cast<uint64_t>(i % 16) * 0x15555555u + static_cast<uint64_t>(i) * 7919;
        v->step_int = static_cast<uint32_t>(step >> 32);
        v->step_frac = static_cast<uint32_t>(step);
        v->position_int = static_cast<uint32_t>(i * 397);
        v->direction = 1;
        v->target_left = v->current_left = v->ramp_target_left = static_cast<uint8_t>(60 + i);
        v->target_right = v->current_right = v->ramp_target_right = static_cast<uint8_t>(120 - i);
    }
}

// Arguments: inner loop (MixPath), voices, ramp (1: every block starts a gain ramp).
void BM_MixBlock(benchmark::State& state) {
    const int32_t path = static_cast<int32_t>(state.range(0));
    const int32_t voices = static_cast<int32_t>(state.range(1));
    const bool ramps = state.range(2) != 0;
    if (!mix_path_select(path)) {
        state.SkipWithError("CPU lacks this path");
        return;
    }
    std::vector<BenchSample> samples;
    for (uint32_t i = 0; i < 8; i++) samples.emplace_back(i + 1);
    start_voices(&samples, voices);
    alignas(64) static float block[2 * BLOCK_FRAMES];
    uint8_t flip = 0;
    for (auto _ : state) {
        if (ramps) {
            flip ^= 40;
            for (int32_t i = 0; i < voices; i++) voice_table[i].target_left = static_cast<uint8_t>(60 + i + flip);
        }
        mix_voices(block, BLOCK_FRAMES);
        benchmark::DoNotOptimize(block);
        benchmark::ClobberMemory();
    }
    state.counters["voice_frames/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * voices * BLOCK_FRAMES, benchmark::Counter::kIsRate);
    mix_path_select(mix_path_best());
}

void mix_block_arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"path", "voices", "ramp"});
    for (int64_t path : {MIX_PATH_PLAIN, MIX_PATH_AVX2, MIX_PATH_AVX512})
        for (int64_t voices : {4, 8, 32})
            for (int64_t ramp : {0, 1}) b->Args({path, voices, ramp});
}
// With repetitions, the "_max" row's rate is the best repetition: on a shared
// machine that is the figure least disturbed by other work.
double largest(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }
BENCHMARK(BM_MixBlock)->Apply(mix_block_arguments)->ComputeStatistics("max", largest);

// The same 8-voice block mixed by the plain loop and by each vector loop in turn,
// interleaved, keeping each one's fastest block: a ratio that other work on a
// shared machine disturbs far less than separate runs. Reports voice-frames per
// second per loop and each vector loop's speed-up over the plain one.
void BM_VectorSpeedup(benchmark::State& state) {
    const int32_t voices = 8;
    std::vector<BenchSample> samples;
    for (uint32_t i = 0; i < 8; i++) samples.emplace_back(i + 1);
    start_voices(&samples, voices);
    alignas(64) static float block[2 * BLOCK_FRAMES];
    const char* names[] = {"plain", "avx2", "avx512"};
    double best_ns[3] = {1e18, 1e18, 1e18};
    for (auto _ : state) {
        for (int32_t path = MIX_PATH_PLAIN; path <= MIX_PATH_AVX512; path++) {
            if (!mix_path_select(path)) continue;
            auto start = std::chrono::steady_clock::now();
            mix_voices(block, BLOCK_FRAMES);
            auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(block);
            best_ns[path] = std::min(best_ns[path], std::chrono::duration<double, std::nano>(end - start).count());
        }
    }
    mix_path_select(mix_path_best());
    for (int32_t path = MIX_PATH_PLAIN; path <= MIX_PATH_AVX512; path++) {
        if (!mix_path_supported(path)) continue;
        state.counters[std::string(names[path]) + "_voice_frames/s"] = voices * BLOCK_FRAMES / best_ns[path] * 1e9;
        if (path != MIX_PATH_PLAIN) state.counters[std::string(names[path]) + "_x_plain"] = best_ns[0] / best_ns[path];
    }
}
BENCHMARK(BM_VectorSpeedup)->Iterations(3000);

}  // namespace
