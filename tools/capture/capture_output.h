// The capture tool's three ways of running the presentation: into a video, into one
// picture, or into nothing for timing. Each returns the process's exit status.
#pragma once
#include <string>

#include "player/song.h"
#include "tools/capture/options.h"

// The MP4 through ffmpeg, or a Y4M and a WAV without it; reports what it wrote.
int capture_video(Song* song, const CaptureOptions* options);
// Frame options->frame as a PNG; 1 when the intro ends before it.
int capture_single_frame(Song* song, const CaptureOptions* options);
// Composes and mixes everything and prints the speed against real time.
int capture_dry_run(Song* song, const CaptureOptions* options);
// path with its extension (after the last dot of its last component) replaced by
// extension, or extension appended when it has none.
std::string with_extension(const char* path, const char* extension);
