// xm_render: runs a module through the player outside the intro.
//   xm_render IN.xm -o OUT.wav [--seconds N] [--mix-path plain|avx2|avx512]
// renders the module through the engine's block mixing into a 44,100 Hz 16-bit
// stereo WAV, until a row repeats or N seconds have been rendered.
//   xm_render --bench [--mix-path P] IN.xm
// renders the whole song into memory once to warm up, then several times more, and
// prints the best and the median pass as multiples of real time.
//   xm_render --timeline [--seconds N] IN.xm
// prints "order,row,frame,time_ms" for every row as the sequencer reaches it at
// 44,100 Hz, without mixing, until a row repeats or N seconds of song time have passed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "audio/engine_state.h"
#include "audio/mix_span.h"
#include "audio/offline_render.h"
#include "audio/voice.h"
#include "audio/wav_file.h"
#include "player/channel.h"
#include "player/file_hooks.h"
#include "player/loader.h"
#include "player/sequencer.h"
#include "platform/platform.h"

static constexpr int32_t RATE = 44100;

// The benchmark renders at most this much of a song per pass, to bound its memory.
static constexpr int64_t BENCH_MAX_FRAMES = int64_t{RATE} * 600;
// Timed passes after the warm-up pass, which also pays for touching fresh memory.
static constexpr int32_t BENCH_PASSES = 7;

enum Mode { MODE_NONE, MODE_RENDER, MODE_BENCH, MODE_TIMELINE };

struct Options {
    Mode mode;
    double seconds;  // 0 = until a row repeats
    const char* path;
    const char* output;
    int32_t mix_path;  // -1 = the best this CPU has
};

static int usage() {
    std::fprintf(stderr,
                 "usage: xm_render IN.xm -o OUT.wav [--seconds N] [--mix-path plain|avx2|avx512]"
                 " | --bench [--mix-path P] IN.xm | --timeline [--seconds N] IN.xm\n");
    return 2;
}

static bool parse_mix_path(const char* text, int32_t* path) {
    static const char* const names[] = {"plain", "avx2", "avx512"};  // MixPath order
    for (int32_t i = 0; i < 3; i++)
        if (std::strcmp(text, names[i]) == 0) {
            *path = i;
            return true;
        }
    return false;
}

static bool set_mode(Options* options, Mode mode) {
    if (options->mode != MODE_NONE && options->mode != mode) return false;
    options->mode = mode;
    return true;
}

// A positive, finite number of seconds; false for anything else.
static bool parse_seconds(const char* text, double* seconds) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value) || value <= 0 || value > 1e7) return false;
    *seconds = value;
    return true;
}

static bool parse_options(int argc, char** argv, Options* options) {
    *options = Options{};
    options->mix_path = -1;
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        bool has_value = i + 1 < argc;
        if (std::strcmp(arg, "--timeline") == 0) {
            if (!set_mode(options, MODE_TIMELINE)) return false;
        } else if (std::strcmp(arg, "--bench") == 0) {
            if (!set_mode(options, MODE_BENCH)) return false;
        } else if (std::strcmp(arg, "-o") == 0) {
            if (!has_value || !set_mode(options, MODE_RENDER) || options->output) return false;
            options->output = argv[++i];
        } else if (std::strcmp(arg, "--seconds") == 0) {
            if (!has_value || !parse_seconds(argv[++i], &options->seconds)) return false;
        } else if (std::strcmp(arg, "--mix-path") == 0) {
            if (!has_value || !parse_mix_path(argv[++i], &options->mix_path)) return false;
        } else if (arg[0] == '-' || options->path) {
            return false;
        } else {
            options->path = arg;
        }
    }
    if (options->mode == MODE_BENCH && options->seconds > 0) return false;
    return options->mode != MODE_NONE && options->path;
}

// What the audio engine does at play start, without a device: the song from its
// first row, cleared channels linked to their voices.
static void start_song(Song* song) {
    set_output_rate(RATE);
    reset_voice_table();
    song->global_volume = song->initial_global_volume;
    song->next_order = song->next_row = -1;
    song->speed = song->default_speed;
    song->row = song->order = song->tick_frames_left = song->tick = song->elapsed_ms = 0;
    set_bpm(song, song->default_bpm);
    for (int32_t c = 0; c < CHANNEL_COUNT; c++) {
        channel_table[c] = Channel{};
        channel_table[c].voice = &voice_table[c];
        channel_table[c].voice_index = c;
    }
}

// Ticks the song, printing each row as it starts, until a row comes round again or
// the time limit passes.
static void print_timeline(Song* song, double seconds) {
    std::vector<uint8_t> played(256 * 256, 0);
    int64_t limit = seconds > 0 ? (int64_t)(seconds * RATE) : INT64_MAX;
    std::printf("order,row,frame,time_ms\n");
    for (int64_t frame = 0; frame < limit; frame += song->tick_frames) {
        bool row_tick = song->tick == 0;
        sequencer_tick(song);
        if (!row_tick) continue;
        uint8_t& seen = played[(song->order & 255) * 256 + (song->row & 255)];
        if (seen) break;
        seen = 1;
        std::printf("%d,%d,%lld,%lld\n", song->order, song->row, (long long)frame,
                    (long long)(frame * 1000 / RATE));
    }
}

static int64_t frame_limit(double seconds, int64_t fallback) {
    return seconds > 0 ? (int64_t)(seconds * RATE) : fallback;
}

static int render_wav(Song* song, const Options& options) {
    FILE* out = wav_create(options.output);
    int64_t limit = frame_limit(options.seconds, WAV_MAX_FRAMES);
    if (limit > WAV_MAX_FRAMES) limit = WAV_MAX_FRAMES;
    int64_t frames = out ? render_song(song, RATE, limit, true, wav_write_frames, out) : -1;
    if (!wav_finish(out, frames, RATE)) {
        std::fprintf(stderr, "xm_render: cannot write %s\n", options.output);
        return 1;
    }
    return 0;
}

struct MemorySink {
    int16_t* samples;  // room for BENCH_MAX_FRAMES
    size_t used;       // samples
};

static bool keep_frames(const int16_t* frames, int32_t n, void* context) {
    MemorySink* sink = (MemorySink*)context;
    std::memcpy(sink->samples + sink->used, frames, (size_t)n * 4);
    sink->used += (size_t)n * 2;
    return true;
}

// One pass of the whole song into the buffer: its frames, and its time in seconds;
// -1 frames when memory runs out.
static int64_t bench_pass(Song* song, int16_t* samples, double* seconds) {
    MemorySink sink{samples, 0};
    int64_t start = platform_clock_count();
    int64_t frames = render_song(song, RATE, BENCH_MAX_FRAMES, true, keep_frames, &sink);
    *seconds = (double)(platform_clock_count() - start) / (double)platform_clock_frequency();
    return frames;
}

static void print_pass(const char* which, int64_t frames, double seconds) {
    double per_second = seconds > 0 ? (double)frames / seconds : 0;
    std::printf("%s: %.4f s, %.0f frames/s, %.0f x real time\n", which, seconds, per_second, per_second / RATE);
}

// Renders the song once to warm up, then BENCH_PASSES times into the same buffer, and
// reports the best and the median pass: the steady speed, free of first-touch costs.
static int bench(Song* song) {
    // Allocated once and touched only where written.
    std::unique_ptr<int16_t[]> samples(new (std::nothrow) int16_t[(size_t)BENCH_MAX_FRAMES * 2]);
    double warm_up = 0, seconds[BENCH_PASSES];
    int64_t frames = samples ? bench_pass(song, samples.get(), &warm_up) : -1;
    for (int32_t pass = 0; pass < BENCH_PASSES && frames >= 0; pass++)
        if (bench_pass(song, samples.get(), &seconds[pass]) < 0) frames = -1;
    if (frames < 0) {
        std::fprintf(stderr, "xm_render: out of memory\n");
        return 1;
    }
    std::sort(seconds, seconds + BENCH_PASSES);
    std::printf("frames %lld per pass; a warm-up pass of %.4f s, then %d passes\n", (long long)frames, warm_up,
                BENCH_PASSES);
    print_pass("best", frames, seconds[0]);
    print_pass("median", frames, seconds[BENCH_PASSES / 2]);
    return 0;
}

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, &options)) return usage();
    if (options.mix_path >= 0 && !mix_path_select(options.mix_path)) {
        std::fprintf(stderr, "xm_render: this CPU cannot run the chosen mixing path\n");
        return 1;
    }
    set_file_hooks(stdio_open, stdio_close, stdio_read, stdio_seek, stdio_tell);
    Song* song = song_load(options.path, nullptr);
    if (!song) {
        std::fprintf(stderr, "xm_render: cannot read %s as an XM module\n", options.path);
        return 1;
    }
    int status = 0;
    if (options.mode == MODE_TIMELINE) {
        start_song(song);
        print_timeline(song, options.seconds);
    } else if (options.mode == MODE_RENDER) {
        status = render_wav(song, options);
    } else {
        status = bench(song);
    }
    song_free(song);
    return status;
}
