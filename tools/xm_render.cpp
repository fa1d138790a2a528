// xm_render: runs a module through the player outside the intro.
//   xm_render --timeline [--seconds N] IN.xm
// prints "order,row,frame,time_ms" for every row as the sequencer reaches it at
// 44,100 Hz, without mixing, until a row repeats or N seconds of song time have passed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/engine_state.h"
#include "audio/voice.h"
#include "player/channel.h"
#include "player/file_hooks.h"
#include "player/loader.h"
#include "player/sequencer.h"

static constexpr int32_t RATE = 44100;

struct Options {
    bool timeline;
    double seconds;  // 0 = until a row repeats
    const char* path;
};

static int usage() {
    std::fprintf(stderr, "usage: xm_render --timeline [--seconds N] IN.xm\n");
    return 2;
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
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--timeline") == 0) {
            options->timeline = true;
        } else if (std::strcmp(arg, "--seconds") == 0) {
            if (i + 1 >= argc || !parse_seconds(argv[++i], &options->seconds)) return false;
        } else if (arg[0] == '-' || options->path) {
            return false;
        } else {
            options->path = arg;
        }
    }
    return options->timeline && options->path;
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

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, &options)) return usage();
    set_file_hooks(stdio_open, stdio_close, stdio_read, stdio_seek, stdio_tell);
    Song* song = song_load(options.path, nullptr);
    if (!song) {
        std::fprintf(stderr, "xm_render: cannot read %s as an XM module\n", options.path);
        return 1;
    }
    start_song(song);
    print_timeline(song, options.seconds);
    song_free(song);
    return 0;
}
