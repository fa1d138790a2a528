// Uncompressed 4:4:4 video in the YUV4MPEG2 format, for machines without an encoder.
#pragma once
#include <cstdint>
#include <cstdio>

struct Y4mFile {
    FILE* file;
    int32_t width, height;
    uint8_t* planes;  // width * height * 3 bytes: Y', Cb, Cr
};

// Creates path and writes the stream header. False (nothing left open) when it
// cannot be written or memory runs out.
bool y4m_create(Y4mFile* video, const char* path, int32_t width, int32_t height, int32_t fps);
// Appends one frame of width x height RGB pixels; false when the write fails.
bool y4m_write_frame(Y4mFile* video, const uint8_t* rgb);
// Closes the file and frees the planes; false when anything written was lost.
// Tolerates a video never created.
bool y4m_close(Y4mFile* video);
