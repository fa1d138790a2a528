/*
 * Writes an 8-bit RGB picture as a non-interlaced PNG through libpng. The public function owns the
 * FILE and removes the file when anything fails, so no partial PNG is left behind.
 */
#include "tools/capture/png_file.h"

#include <png.h>

#include <cstdio>

// Errors come back through libpng's long jump, so this function holds nothing that
// needs destroying.
static bool write_png(FILE* file, const uint8_t* rgb, int32_t width, int32_t height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp returns nonzero when a later libpng error jumps back here. Both structures are then
    // freed and the write fails.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows lie one after another, width * 3 bytes apart.
    for (int32_t y = 0; y < height; y++) png_write_row(png, rgb + (size_t)y * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool png_write_rgb(const char* path, const uint8_t* rgb, int32_t width, int32_t height) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = write_png(file, rgb, width, height);
    // A failing fclose can mean buffered data never reached the disk, so it also counts as
    // failure.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::remove(path);
    return ok;
}
