#include "driver/capture.h"

#include "audio/engine.h"
#include "audio/virtual_device.h"
#include "driver/prepare.h"
#include "player/file_hooks.h"
#include "player/loader.h"

Song* capture_prepare() {
    prepare_presentation();
    set_file_hooks(stdio_open, stdio_close, stdio_read, stdio_seek, stdio_tell);
    Song* song = song_load(module_path, nullptr);
    delete_temp_files();
    return song;
}

namespace {

// What one pass over the frames does besides following the music.
struct Pass {
    CaptureFrameSink frame;
    RenderSink sound;
    void* context;
    bool compose;
};

// Frame index at its moment: the device moved on to it, then the picture composed.
bool run_frame(Song* song, int64_t index, int32_t fps, const Pass* pass, bool* ended) {
    if (!virtual_device_advance(capture_device_frame(index, fps), pass->sound, pass->context)) return false;
    // The clock and position frame index would sample in the real loop.
    FrameTime time = frame_time_now(seconds_since_start(index, 0, fps), song);
    if (pass->compose) compose_frame(&time);
    if (pass->frame && !pass->frame(index, &time, pass->context)) return false;
    *ended = end_rule(time.order, time.row);
    return true;
}

int64_t run_pass(Song* song, int32_t fps, int64_t max_frames, const Pass* pass) {
    if (!song || fps < 1 || fps > CAPTURE_MAX_FPS || !virtual_device_play(song, CAPTURE_RATE)) return -1;
    int64_t cap = CAPTURE_MAX_SECONDS * fps;
    if (max_frames <= 0 || max_frames > cap) max_frames = cap;
    exit_armed = 0;
    int64_t index = 0;
    bool ok = true, ended = false;
    while (ok && !ended && index < max_frames) ok = run_frame(song, index++, fps, pass, &ended);
    // The last frame stays on screen for its whole time: the sound runs on until the next.
    if (ok) ok = virtual_device_advance(capture_device_frame(index, fps), pass->sound, pass->context);
    virtual_device_stop();
    return ok ? index : -1;
}

}  // namespace

uint64_t capture_device_frame(int64_t index, int32_t fps) {
    return (uint64_t)index * (uint64_t)CAPTURE_RATE / (uint64_t)fps;
}

int64_t capture_run(Song* song, int32_t fps, int64_t max_frames, CaptureFrameSink sink, void* context) {
    Pass pass{sink, nullptr, context, true};
    return run_pass(song, fps, max_frames, &pass);
}

int64_t capture_sound(Song* song, int32_t fps, int64_t max_frames, RenderSink sink, void* context) {
    Pass pass{nullptr, sink, context, false};
    return run_pass(song, fps, max_frames, &pass);
}
