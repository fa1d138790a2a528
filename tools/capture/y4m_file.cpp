/*
 * Writes YUV4MPEG2 video. y4m_create allocates one buffer holding three full-size planes and
 * writes the header. Each y4m_write_frame converts RGB into those planes and appends them after a
 * FRAME marker. y4m_close releases the file and the buffer.
 */
#include "tools/capture/y4m_file.h"

#include <cstdlib>

#include "tools/capture/picture.h"

bool y4m_create(Y4mFile* video, const char* path, int32_t width, int32_t height, int32_t fps) {
    *video = Y4mFile{};
    size_t pixels = (size_t)width * (size_t)height;
    video->planes = (uint8_t*)std::malloc(pixels * 3);
    // The file is opened only once the buffer exists, so a failed allocation leaves file null and
    // y4m_close has nothing to close.
    video->file = video->planes ? std::fopen(path, "wb") : nullptr;
    video->width = width;
    video->height = height;
    // Square pixels, progressive, studio-range 4:4:4.
    if (video->file && std::fprintf(video->file, "YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C444 XCOLORRANGE=LIMITED\n",
                                    width, height, fps) > 0)
        return true;
    y4m_close(video);
    return false;
}

bool y4m_write_frame(Y4mFile* video, const uint8_t* rgb) {
    size_t pixels = (size_t)video->width * (size_t)video->height;
    uint8_t* y = video->planes;
    // The planes lie back to back, with Y' at 0, Cb at pixels and Cr at 2 × pixels. In 4:4:4 each
    // plane is full size, so a frame body is pixels × 3 bytes.
    rgb_to_ycbcr(rgb, pixels, y, y + pixels, y + 2 * pixels);
    return std::fputs("FRAME\n", video->file) >= 0 && std::fwrite(y, 1, pixels * 3, video->file) == pixels * 3;
}

bool y4m_close(Y4mFile* video) {
    // The fclose result counts because buffered frames may fail to reach the file only at this
    // point.
    bool ok = !video->file || std::fclose(video->file) == 0;
    std::free(video->planes);
    *video = Y4mFile{};
    return ok;
}
