// The presentation driven by a virtual clock instead of the window and the sound
// device: frame k is composed at time k / fps with the music position the device
// would report at that moment, so a capture comes out the same on every run.
#pragma once
#include <cstdint>

#include "audio/offline_render.h"
#include "driver/frame.h"
#include "player/song.h"

constexpr int32_t CAPTURE_RATE = 44100;
constexpr int32_t CAPTURE_MAX_FPS = 1000;
// A song whose positions never end the presentation is cut off after this much time.
constexpr int64_t CAPTURE_MAX_SECONDS = 3600;

// Receives frame `index` once composed: previous_frame holds its palette indices and
// frame_pixels its colours. Returns false to stop the capture.
typedef bool (*CaptureFrameSink)(int64_t index, const FrameTime* time, void* context);

// Prepares the presentation and loads its module straight from the extracted file,
// with no sound device, as a capture starts; the temporary files are deleted
// whatever the outcome. The song, or null when the module cannot be read.
Song* capture_prepare();
// Device frames played by the time of frame index at fps.
uint64_t capture_device_frame(int64_t index, int32_t fps);
// Plays song on the virtual device and composes frames 0, 1, ... until the end rule
// ends the presentation (that frame included), max_frames are made, or
// CAPTURE_MAX_SECONDS of frames when max_frames is 0. The presentation must be
// prepared and fresh from start-up. Returns the number of frames, or -1 for a null
// song, an fps outside 1..CAPTURE_MAX_FPS, memory running out or a sink that stopped.
int64_t capture_run(Song* song, int32_t fps, int64_t max_frames, CaptureFrameSink sink, void* context);
// The same run without pictures: hands sink (may be null) the sound the device plays
// until the last frame's time is over, and returns the number of frames capture_run
// would make, or -1 as for it. Composes nothing.
int64_t capture_sound(Song* song, int32_t fps, int64_t max_frames, RenderSink sink, void* context);
