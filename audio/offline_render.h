// Rendering a song through the engine's block mixing without a sound device, for
// tools and benchmarks.
#pragma once
#include <cstdint>

#include "player/song.h"

// Receives n rendered stereo frames; returns false to stop the render.
typedef bool (*RenderSink)(const int16_t* frames, int32_t n, void* context);

// Plays song from its start at rate through the same blocks the device would get and
// hands every frame to sink, until max_frames frames, or (when stop_on_repeat) until
// the song comes back to an order and row it has already played. Returns the frames
// rendered, or -1 for a null song, a refused rate, memory running out, a sink that
// stopped, or while a song plays on the device (which is left playing).
int64_t render_song(Song* song, int32_t rate, int64_t max_frames, bool stop_on_repeat, RenderSink sink,
                    void* context);
