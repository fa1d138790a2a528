/*
 * Runs the three capture modes by passing callbacks to capture_run and capture_sound, with an
 * Output or a SoundFile as their void* context. A video capture runs the sound pass first, which
 * fixes the number of frames and, with ffmpeg, fills the temporary sample file that ffmpeg_start
 * needs. It then opens the video output and runs the picture pass into it. The video and PNG modes
 * reuse one malloc'd picture buffer for every frame. Failures are printed on stderr and become
 * exit status 1.
 */
#include "tools/capture/capture_output.h"

#include <cstdio>
#include <cstdlib>

#include "audio/wav_file.h"
#include "driver/capture.h"
#include "effects/canvas.h"
#include "platform/platform.h"
#include "tools/capture/ffmpeg_encoder.h"
#include "tools/capture/picture.h"
#include "tools/capture/png_file.h"
#include "tools/capture/progress.h"
#include "tools/capture/y4m_file.h"

namespace {

// Everything the sinks write to: ffmpeg when encoder.process is set, else the Y4M.
struct Output {
    int32_t scale;
    uint8_t* rgb;  // one scaled picture: RGB, or 4:2:0 planes for the encoder (half the size)
    FfmpegEncoder encoder;
    Y4mFile y4m;
    Progress progress;
    // Compared with each frame index by png_frame; png_written records whether that frame's file
    // was written.
    int64_t single_frame;  // the frame wanted as a PNG (png_frame only)
    const char* png_path;
    bool png_written;
};

// Where the sound pass writes: raw samples for ffmpeg, or the WAV.
struct SoundFile {
    int raw;  // handle, or -1
    FILE* wav;
    // Counts stereo sample frames as they arrive and is handed to wav_finish when the pass ends.
    int64_t frames;
    // Filled by platform_temp_create. It stays all zero after write_sound's reset when no
    // temporary file was made, and capture_video tests that before deleting.
    char raw_path[1024];
};

int32_t width_of(const Output* out) { return CANVAS_WIDTH * out->scale; }
int32_t height_of(const Output* out) { return CANVAS_HEIGHT * out->scale; }

// Called for each composed frame. It converts frame_pixels into the shared buffer in the format of
// whichever output is open, and returns whether the write succeeded.
bool video_frame(int64_t index, const FrameTime* time, void* context) {
    Output* out = (Output*)context;
    bool ok;
    if (out->encoder.process) {
        scale_to_yuv420(frame_pixels, out->scale, out->rgb);
        ok = ffmpeg_send_frame(&out->encoder, out->rgb, width_of(out), height_of(out));
    } else {
        scale_to_rgb(frame_pixels, out->scale, out->rgb);
        ok = y4m_write_frame(&out->y4m, out->rgb);
    }
    // The progress is updated even when the write failed.
    progress_update(&out->progress, index, time->order);
    return ok;
}

bool sound_frames(const int16_t* frames, int32_t n, void* context) {
    SoundFile* sound = (SoundFile*)context;
    // A frame is two 16-bit samples, so 4 bytes: a call with n = 735 writes 2,940 raw bytes.
    sound->frames += n;
    // ffmpeg is told the machine's own byte order for the raw samples.
    if (sound->raw >= 0) return platform_file_write_all(sound->raw, frames, (size_t)n * 4);
    return wav_write_frames(frames, n, sound->wav);
}

bool png_frame(int64_t index, const FrameTime*, void* context) {
    Output* out = (Output*)context;
    // Every other frame is passed over with true so that the run goes on. capture_single_frame
    // asks for exactly frame + 1 frames, so the wanted one is the last.
    if (index != out->single_frame) return true;
    scale_to_rgb(frame_pixels, out->scale, out->rgb);
    out->png_written = png_write_rgb(out->png_path, out->rgb, width_of(out), height_of(out));
    return out->png_written;
}

// The size is the RGB size, which is twice the 4:2:0 size, so the one buffer serves either format.
bool allocate_picture(Output* out, int32_t scale) {
    out->scale = scale;
    out->rgb = (uint8_t*)std::malloc(scaled_rgb_size(scale));
    if (!out->rgb) std::fprintf(stderr, "intro_capture: out of memory\n");
    return out->rgb != nullptr;
}

// The whole sound track first, into a temporary file for ffmpeg or into the WAV, so
// the encoder can read it at its own pace. Returns the number of frames to make, or
// -1 with the reason printed.
int64_t write_sound(Song* song, const CaptureOptions* options, bool encode, const std::string& wav_path,
                    SoundFile* sound) {
    *sound = SoundFile{-1, nullptr, 0, {}};
    // The name is kept only for the error message; a temporary file has no name worth showing.
    const char* name = encode ? "a temporary file" : wav_path.c_str();
    if (encode) sound->raw = platform_temp_create("capture", sound->raw_path, sizeof sound->raw_path);
    else sound->wav = wav_create(wav_path.c_str());
    int64_t frames = -1;
    // The pass runs only when its file could be opened; otherwise frames stays -1.
    if (sound->raw >= 0 || sound->wav) frames = capture_sound(song, options->fps, options->frames, sound_frames, sound);
    // For ffmpeg, success is only that the file exists. The WAV must also get its length from the
    // counted frames.
    bool ok = encode ? sound->raw >= 0 : wav_finish(sound->wav, sound->frames, CAPTURE_RATE);
    // Called whether or not the pass succeeded; ffmpeg later reads the file by its name, not
    // through this handle.
    platform_file_close(sound->raw);
    if (frames >= 0 && ok) return frames;
    std::fprintf(stderr, "intro_capture: cannot write %s\n", name);
    return -1;
}

// Starts ffmpeg or opens the Y4M; false with the reason printed.
bool open_video(Output* out, bool encode, const std::string& path, const SoundFile* sound, int32_t fps) {
    // ffmpeg_start reads sound->raw_path, which is why write_sound must already have filled it.
    if (encode && ffmpeg_start(&out->encoder, path.c_str(), width_of(out), height_of(out), fps, sound->raw_path))
        return true;
    if (!encode && y4m_create(&out->y4m, path.c_str(), width_of(out), height_of(out), fps)) return true;
    if (encode) std::fprintf(stderr, "intro_capture: ffmpeg cannot be started\n");
    else std::fprintf(stderr, "intro_capture: cannot write %s\n", path.c_str());
    return false;
}

// Runs the pictures into whichever output is open and closes it; false on any failure.
bool write_pictures(Output* out, Song* song, const CaptureOptions* options, int64_t* frames) {
    *frames = capture_run(song, options->fps, options->frames, video_frame, out);
    bool ok = *frames >= 0;
    // The finish call comes before && ok so that ffmpeg is always waited for, even after a failed
    // run; y4m_close below follows the same order.
    if (out->encoder.process) return ffmpeg_finish(&out->encoder) && ok;
    return y4m_close(&out->y4m) && ok;
}

void report(const char* what, int64_t frames, int32_t fps, double seconds) {
    // 3,600 frames at 60 fps give 60.00 s of intro; written in 15 s, that is 4.0x real time. A
    // zero duration prints 0.0 rather than dividing by zero.
    double length = (double)frames / fps;
    std::printf("intro_capture: %s: %lld frames, %.2f s of intro, in %.2f s (%.1fx real time)\n", what,
                (long long)frames, length, seconds, seconds > 0 ? length / seconds : 0.0);
}

}  // namespace

// "out/intro.mp4" with ".wav" gives "out/intro.wav"; "dir.v2/intro" gives "dir.v2/intro.wav",
// because that dot lies before the last component.
std::string with_extension(const char* path, const char* extension) {
    std::string name(path);
    size_t slash = name.rfind('/');
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = name.rfind('.');
    // A leading dot names a hidden file; it starts no extension.
    bool has_extension = dot != std::string::npos && dot > base;
    return (has_extension ? name.substr(0, dot) : name) + extension;
}

int capture_video(Song* song, const CaptureOptions* options) {
    Output out{};
    bool encode = ffmpeg_available();
    // An explicit --scale wins; otherwise 4 for the MP4, where an even scale keeps each 2x2 chroma
    // block inside one pixel, and 1 for the Y4M.
    int32_t scale = options->scale ? options->scale : encode ? 4 : 1;
    if (!allocate_picture(&out, scale)) return 1;
    std::string path = options->output ? options->output : "intro.mp4";
    std::string video = encode ? path : with_extension(path.c_str(), ".y4m");
    std::string audio = with_extension(path.c_str(), ".wav");
    if (!encode)
        std::fprintf(stderr, "intro_capture: ffmpeg not found; writing %s and %s instead\n", video.c_str(),
                     audio.c_str());
    progress_start(&out.progress, 0);
    SoundFile sound;
    // The total frame count is known only once the sound pass has run, so the progress gets it
    // afterwards.
    out.progress.total_frames = write_sound(song, options, encode, audio, &sound);
    int64_t frames = -1;
    // The video is opened only after a successful sound pass, because ffmpeg needs the finished
    // sample file as its second input.
    bool opened = out.progress.total_frames >= 0 && open_video(&out, encode, video, &sound, options->fps);
    bool ok = opened && write_pictures(&out, song, options, &frames);
    double seconds = progress_finish(&out.progress);
    // Runs after write_pictures has waited for ffmpeg, so the sample file is no longer being read.
    if (encode && sound.raw_path[0]) platform_file_delete(sound.raw_path);
    std::free(out.rgb);
    if (opened && !ok) std::fprintf(stderr, "intro_capture: writing %s failed\n", video.c_str());
    if (!ok) return 1;
    std::string what = "wrote " + video + (encode ? "" : " and " + audio);
    report(what.c_str(), frames, options->fps, seconds);
    return 0;
}

int capture_single_frame(Song* song, const CaptureOptions* options) {
    Output out{};
    if (!allocate_picture(&out, options->scale ? options->scale : 4)) return 1;
    out.single_frame = options->frame;
    out.png_path = options->output ? options->output : "frame.png";
    int64_t frames = capture_run(song, options->fps, options->frame + 1, png_frame, &out);
    std::free(out.rgb);
    if (out.png_written) return 0;
    // A run that ended with no more frames than the wanted index means the intro is too short. For
    // example, it returned 4,000 when frame 5,000 was asked for.
    if (frames > 0 && frames <= options->frame)
        std::fprintf(stderr, "intro_capture: the intro has only %lld frames at %d fps\n", (long long)frames,
                     options->fps);
    else
        std::fprintf(stderr, "intro_capture: cannot write %s\n", out.png_path);
    return 1;
}

int capture_dry_run(Song* song, const CaptureOptions* options) {
    int64_t start = platform_clock_count();
    int64_t frames = capture_run(song, options->fps, options->frames, nullptr, nullptr);
    // The duration is wall-clock time from the platform's counter divided by its frequency.
    double seconds = (double)(platform_clock_count() - start) / (double)platform_clock_frequency();
    // No callbacks are given, so the only failure capture_run can report here is taken as memory.
    if (frames < 0) {
        std::fprintf(stderr, "intro_capture: out of memory\n");
        return 1;
    }
    report("dry run", frames, options->fps, seconds);
    return 0;
}
