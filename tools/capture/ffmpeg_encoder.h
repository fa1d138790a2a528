// An MP4 made by the system's ffmpeg program: H.264 pictures fed as raw 4:2:0 frames
// through a pipe, AAC sound read from a file of raw 16-bit stereo samples.
#pragma once
#include <cstdint>

struct PlatformProcess;

struct FfmpegEncoder {
    PlatformProcess* process;
    int video;  // pipe handle, -1 when closed
};

// 1 when an ffmpeg program is on PATH.
int ffmpeg_available();
// Starts ffmpeg writing path from width x height 4:2:0 frames at fps (studio-range BT.601,
// as scale_to_yuv420 writes them) and the 44,100 Hz
// stereo samples in sound_path, in the machine's byte order. Both names are always
// taken as files, never as options or protocols. False when it cannot be started.
bool ffmpeg_start(FfmpegEncoder* encoder, const char* path, int32_t width, int32_t height, int32_t fps,
                  const char* sound_path);
// Sends one frame of 4:2:0 planes; false when ffmpeg no longer takes them.
bool ffmpeg_send_frame(FfmpegEncoder* encoder, const uint8_t* yuv, int32_t width, int32_t height);
// Ends the pictures and waits for ffmpeg: true when it finished the file. Tolerates
// an encoder never started.
bool ffmpeg_finish(FfmpegEncoder* encoder);
