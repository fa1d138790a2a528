#include "tools/capture/ffmpeg_encoder.h"

#include <string>

#include "platform/platform.h"
#include "platform/posix/process.h"

int ffmpeg_available() { return platform_program_exists("ffmpeg"); }

bool ffmpeg_start(FfmpegEncoder* encoder, const char* path, int32_t width, int32_t height, int32_t fps,
                  const char* sound_path) {
    *encoder = FfmpegEncoder{nullptr, -1};
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::string rate = std::to_string(fps);
    // "file:" keeps a name that starts with "-" or looks like a URL a plain file.
    std::string output = std::string("file:") + path;
    std::string sound = std::string("file:") + sound_path;
    const uint16_t probe = 1;
    const char* sample_format = *(const uint8_t*)&probe == 1 ? "s16le" : "s16be";
    const char* argv[] = {
        "ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
        // The pictures come ready for the encoder, so ffmpeg converts nothing.
        "-f", "rawvideo", "-pixel_format", "yuv420p", "-video_size", size.c_str(), "-framerate", rate.c_str(),
        "-i", "pipe:3",
        "-f", sample_format, "-sample_rate", "44100", "-channels", "2", "-i", sound.c_str(),
        // The fastest preset: on full-frame noise it keeps more of the noise than the slower
        // ones at the same quality setting (no deblocking or adaptive quantisation to smooth
        // it), at about four times the speed. Scaled pixel art stays crisp at 4:2:0 with an
        // even scale, since every 2x2 chroma block then lies inside one pixel.
        "-c:v", "libx264", "-preset", "ultrafast", "-crf", "20", "-pix_fmt", "yuv420p",
        // Players are told the colours are BT.601, whatever the picture size.
        "-colorspace", "smpte170m", "-color_primaries", "smpte170m", "-color_trc", "smpte170m", "-color_range", "tv",
        "-c:a", "aac", "-b:a", "192k",
        // No dates or version strings: the same capture gives the same file.
        "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
        "-movflags", "+faststart", "-f", "mp4", output.c_str(), nullptr};
    int pipe = -1;
    encoder->process = platform_process_start(argv, 1, &pipe);
    encoder->video = pipe;
    return encoder->process != nullptr;
}

bool ffmpeg_send_frame(FfmpegEncoder* encoder, const uint8_t* yuv, int32_t width, int32_t height) {
    return platform_file_write_all(encoder->video, yuv, (size_t)width * (size_t)height * 3 / 2);
}

bool ffmpeg_finish(FfmpegEncoder* encoder) {
    platform_file_close(encoder->video);
    int status = encoder->process ? platform_process_wait(encoder->process) : -1;
    *encoder = FfmpegEncoder{nullptr, -1};
    return status == 0;
}
