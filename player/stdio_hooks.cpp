// The driver's file hooks: one to one over the standard buffered file functions.
#include <cstdio>

#include "player/file_hooks.h"

void* stdio_open(const char* path) { return std::fopen(path, "rb"); }

int stdio_close(void* file) { return std::fclose(static_cast<std::FILE*>(file)); }

int32_t stdio_read(void* buffer, int32_t count, void* file) {
    if (count <= 0) return 0;
    return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), static_cast<std::FILE*>(file)));
}

int stdio_seek(void* file, int32_t offset, uint8_t origin) {
    // The loader's origins 0 and 1 are SEEK_SET and SEEK_CUR; passed on unchanged.
    return std::fseek(static_cast<std::FILE*>(file), offset, origin);
}

int32_t stdio_tell(void* file) { return static_cast<int32_t>(std::ftell(static_cast<std::FILE*>(file))); }
