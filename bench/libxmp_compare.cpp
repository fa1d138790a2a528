// Renders each XM file once through, with our engine and with libxmp (linear
// interpolation, 44,100 Hz, 16-bit stereo) into memory, alternating the two in one
// run, and prints frames per second and the ratio per file and their geometric mean.
// It also checks that every vector mixing path gives the same bytes as the plain one.
//   libxmp_compare [--rounds N] FILE...
// Files without the "Extended Module: " header are skipped.
#include <xmp.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "audio/mix_span.h"
#include "audio/offline_render.h"
#include "platform/platform.h"
#include "player/file_hooks.h"
#include "player/loader.h"

static constexpr int32_t RATE = 44100;
static constexpr int64_t MAX_FRAMES = int64_t{RATE} * 600;  // bounds a song that never repeats
static constexpr int32_t CHUNK_FRAMES = 4096;                 // frames per libxmp call

// Room for MAX_FRAMES, allocated once and left untouched until written, so both
// players pay the same for their first pass through fresh memory.
struct Buffer {
    std::unique_ptr<int16_t[]> samples{new int16_t[(size_t)MAX_FRAMES * 2 + CHUNK_FRAMES * 2]};
    size_t used = 0;
};

static bool keep(const int16_t* frames, int32_t n, void* context) {
    Buffer* b = (Buffer*)context;
    std::memcpy(b->samples.get() + b->used, frames, (size_t)n * 4);
    b->used += (size_t)n * 2;
    return true;
}

static double now_s() { return (double)platform_clock_count() / (double)platform_clock_frequency(); }

static bool is_xm(const char* path) {
    char magic[17] = {};
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    size_t n = std::fread(magic, 1, 17, f);
    std::fclose(f);
    return n == 17 && std::memcmp(magic, "Extended Module: ", 17) == 0;
}

// Seconds for one render with our engine; frames in *frames.
static double time_ours(Song* song, Buffer* out, int64_t* frames) {
    out->used = 0;
    double start = now_s();
    *frames = render_song(song, RATE, MAX_FRAMES, true, keep, out);
    return now_s() - start;
}

// Seconds for one render with libxmp, once through the song.
static double time_libxmp(xmp_context ctx, Buffer* out, int64_t* frames) {
    out->used = 0;
    double start = now_s();
    xmp_start_player(ctx, RATE, 0);
    xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    while (out->used / 2 < (size_t)MAX_FRAMES) {
        if (xmp_play_buffer(ctx, out->samples.get() + out->used, CHUNK_FRAMES * 4, 1) != 0) break;
        out->used += CHUNK_FRAMES * 2;
    }
    xmp_end_player(ctx);
    *frames = (int64_t)(out->used / 2);
    return now_s() - start;
}

// True when every vector path this CPU has renders the same bytes as the plain loop.
static bool paths_agree(Song* song) {
    Buffer plain, other;
    int64_t frames = 0;
    int32_t best = mix_path_best();
    mix_path_select(MIX_PATH_PLAIN);
    time_ours(song, &plain, &frames);
    bool same = true;
    for (int32_t path = MIX_PATH_AVX2; path <= MIX_PATH_AVX512; path++) {
        if (!mix_path_select(path)) continue;
        time_ours(song, &other, &frames);
        same = same && other.used == plain.used &&
               std::memcmp(other.samples.get(), plain.samples.get(), plain.used * 2) == 0;
    }
    mix_path_select(best);
    return same;
}

struct Result {
    double ours_fps, libxmp_fps;
};

// 1 when compared and the paths agree, 0 when they differ, -1 when skipped.
static int32_t compare_file(const char* path, int32_t rounds, Result* result) {
    Song* song = song_load(path, nullptr);
    xmp_context ctx = xmp_create_context();
    if (!song || xmp_load_module(ctx, path) != 0) {
        std::printf("%s: cannot be loaded by both players, skipped\n", path);
        song_free(song);
        xmp_free_context(ctx);
        return -1;
    }
    Buffer ours, theirs;
    double best_ours = 1e30, best_theirs = 1e30;
    int64_t ours_frames = 0, theirs_frames = 0;
    for (int32_t r = 0; r < rounds; r++) {
        best_ours = std::fmin(best_ours, time_ours(song, &ours, &ours_frames));
        best_theirs = std::fmin(best_theirs, time_libxmp(ctx, &theirs, &theirs_frames));
    }
    result->ours_fps = (double)ours_frames / best_ours;
    result->libxmp_fps = (double)theirs_frames / best_theirs;
    bool same = paths_agree(song);
    std::printf("%s\n  ours   %9lld frames  %12.0f frames/s\n  libxmp %9lld frames  %12.0f frames/s\n"
                "  ratio %.2f  vector paths %s the plain loop\n",
                path, (long long)ours_frames, result->ours_fps, (long long)theirs_frames,
                result->libxmp_fps, result->ours_fps / result->libxmp_fps, same ? "match" : "DIFFER FROM");
    xmp_release_module(ctx);
    xmp_free_context(ctx);
    song_free(song);
    return same ? 1 : 0;
}

int main(int argc, char** argv) {
    int32_t rounds = 5;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--rounds") == 0) {
        rounds = std::atoi(argv[2]);
        first = 3;
    }
    if (rounds < 1 || first >= argc) {
        std::fprintf(stderr, "usage: libxmp_compare [--rounds N] FILE...\n");
        return 2;
    }
    set_file_hooks(stdio_open, stdio_close, stdio_read, stdio_seek, stdio_tell);
    double log_sum = 0, slowest = 1e30;
    int32_t files = 0;
    bool all_same = true;
    for (int i = first; i < argc; i++) {
        if (!is_xm(argv[i])) continue;
        Result r{0, 0};
        int32_t outcome = compare_file(argv[i], rounds, &r);
        if (outcome < 0) continue;
        all_same = all_same && outcome == 1;
        double ratio = r.ours_fps / r.libxmp_fps;
        log_sum += std::log(ratio);
        slowest = std::fmin(slowest, ratio);
        files++;
    }
    if (files == 0) return 1;
    std::printf("files %d  geometric mean ratio %.2f  lowest ratio %.2f\n", files, std::exp(log_sum / files),
                slowest);
    return all_same ? 0 : 1;
}
