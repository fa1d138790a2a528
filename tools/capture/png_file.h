// One picture as a PNG file.
#pragma once
#include <cstdint>

// Writes width x height RGB pixels (rows top to bottom) to path as an 8-bit RGB PNG.
// False when the file cannot be written; a partial file is then removed.
bool png_write_rgb(const char* path, const uint8_t* rgb, int32_t width, int32_t height);
