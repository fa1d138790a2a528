/*
 * Serves file reads from one byte buffer through the player's file hooks: memory_hooks_install
 * records the buffer in file-scope globals and installs the five callbacks, and each open makes
 * its own MemoryFile, with its own position, over those same bytes. open_files counts opens minus
 * closes, so a test can check that it returns to zero after loading.
 */
#include "support/memory_hooks.h"

#include <cstring>

#include "player/file_hooks.h"

namespace {

struct MemoryFile {
    const uint8_t* bytes;
    size_t size;
    int64_t position;  // may lie past the end, as with a seek past the end of a real file
};

const uint8_t* current_bytes;
size_t current_size;
int32_t open_files;

void* memory_open(const char*) {
    open_files++;
    return new MemoryFile{current_bytes, current_size, 0};
}

int memory_close(void* file) {
    open_files--;
    delete static_cast<MemoryFile*>(file);
    return 0;
}

int32_t memory_read(void* buffer, int32_t count, void* file) {
    MemoryFile* f = static_cast<MemoryFile*>(file);
    // Asking for no bytes, or reading at or past the end, returns 0; otherwise the count is
    // clipped to what remains, so 10 bytes at position 8 with count 5 copies 2.
    if (count <= 0 || f->position >= static_cast<int64_t>(f->size)) return 0;
    size_t left = f->size - static_cast<size_t>(f->position);
    size_t n = static_cast<size_t>(count) < left ? static_cast<size_t>(count) : left;
    std::memcpy(buffer, f->bytes + f->position, n);
    f->position += static_cast<int64_t>(n);
    return static_cast<int32_t>(n);
}

int memory_seek(void* file, int32_t offset, uint8_t origin) {
    MemoryFile* f = static_cast<MemoryFile*>(file);
    // Origin 0 is absolute and origin 1 relative to the current position; any other origin yields
    // -1 and fails, as does a negative target, leaving the position unchanged.
    int64_t target = origin == 0 ? offset : origin == 1 ? f->position + offset : -1;
    if (target < 0) return -1;
    f->position = target;
    return 0;
}

int32_t memory_tell(void* file) {
    int64_t position = static_cast<MemoryFile*>(file)->position;
    // Positions above INT32_MAX, reachable by repeated relative seeks, report -1 instead of
    // wrapping.
    return position > INT32_MAX ? -1 : static_cast<int32_t>(position);
}

}  // namespace

void memory_hooks_install(const uint8_t* bytes, size_t size) {
    current_bytes = bytes;
    current_size = size;
    set_file_hooks(memory_open, memory_close, memory_read, memory_seek, memory_tell);
}

int32_t memory_hooks_open_files() { return open_files; }
