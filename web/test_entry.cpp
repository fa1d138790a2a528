// What the browser tests ask of the page: the music position being heard, and
// frames composed on the virtual clock exactly as intro_capture composes them.
#include <emscripten/emscripten.h>

#include <cstring>

#include "audio/engine.h"
#include "driver/capture.h"
#include "driver/startup.h"
#include "effects/canvas.h"
#include "player/loader.h"

extern "C" EMSCRIPTEN_KEEPALIVE int32_t web_music_order() { return song_get_order(song); }
extern "C" EMSCRIPTEN_KEEPALIVE int32_t web_music_row() { return song_get_row(song); }
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t web_music_ms() { return song_get_time(song); }

namespace {

struct Wanted {
    const int32_t* frames;  // ascending frame numbers
    int32_t count;
    uint32_t* pictures;  // count pictures of CANVAS_SIZE words
    int32_t kept;
};

bool keep_wanted(int64_t index, const FrameTime*, void* context) {
    Wanted* w = (Wanted*)context;
    if (w->kept < w->count && index == w->frames[w->kept]) {
        std::memcpy(w->pictures + (size_t)w->kept * CANVAS_SIZE, frame_pixels, CANVAS_SIZE * sizeof(uint32_t));
        w->kept++;
    }
    return true;
}

}  // namespace

// Composes frames 0 up to the last wanted one at fps on the virtual clock and copies
// the wanted ones (count frame numbers in ascending order) into pictures, 320x200
// words 0x00RRGGBB each. Only for a page where the show has not started. Returns the
// number of pictures kept (fewer when the intro ends first), or -1 when the module
// cannot be read or the run fails.
extern "C" EMSCRIPTEN_KEEPALIVE int32_t web_capture_frames(int32_t fps, const int32_t* frames, int32_t count,
                                                           uint32_t* pictures) {
    if (count < 1) return 0;
    Song* loaded = capture_prepare();
    if (!loaded) return -1;
    Wanted wanted{frames, count, pictures, 0};
    int64_t made = capture_run(loaded, fps, (int64_t)frames[count - 1] + 1, keep_wanted, &wanted);
    song_free(loaded);
    return made < 0 ? -1 : wanted.kept;
}
