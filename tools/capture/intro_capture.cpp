// intro_capture: the whole intro as a video file, the same to the byte on every run.
//   intro_capture [-o OUT.mp4] [--fps N] [--scale N] [--frames N] [--dry-run]
//   intro_capture --frame N [-o OUT.png] [--fps N] [--scale N]
// Frame k is composed at k / fps seconds with the music position the sound device
// would report then. With ffmpeg on PATH the result is one MP4 (H.264 scaled by a
// whole factor, default 4, and AAC sound); without it, a Y4M video (default scale 1)
// and a WAV file beside it. --frame writes one frame as a PNG; --dry-run composes and
// mixes everything, writes nothing and reports the speed.
#include <cstdio>

#include "driver/capture.h"
#include "player/loader.h"
#include "tools/capture/capture_output.h"
#include "tools/capture/options.h"

static Song* load_embedded_song() {
    Song* song = capture_prepare();
    if (!song) std::fprintf(stderr, "intro_capture: the embedded module cannot be read\n");
    return song;
}

int main(int argc, char** argv) {
    CaptureOptions options;
    if (!parse_capture_options(argc, argv, &options)) {
        std::fprintf(stderr, "%s\n", capture_usage());
        return 2;
    }
    Song* song = load_embedded_song();
    if (!song) return 1;
    int status = options.dry_run       ? capture_dry_run(song, &options)
                 : options.frame >= 0 ? capture_single_frame(song, &options)
                                      : capture_video(song, &options);
    song_free(song);
    return status;
}
