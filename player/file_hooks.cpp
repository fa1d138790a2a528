/*
 * Routes the player's file access through five caller-supplied callbacks, which are installed
 * together or not at all. Each FileHandle is a calloc'd wrapper around the file pointer the open
 * hook returns, and file_close frees it.
 */
#include "player/file_hooks.h"

#include <cstdlib>

FileHooks file_hooks;

void set_file_hooks(FileOpenHook open, FileCloseHook close, FileReadHook read, FileSeekHook seek,
                    FileTellHook tell) {
    // An incomplete set clears every hook, so installed means all five are present.
    bool all = open && close && read && seek && tell;
    file_hooks = all ? FileHooks{open, close, read, seek, tell} : FileHooks{};
}

int file_hooks_installed() { return file_hooks.open != nullptr; }

FileHandle* file_open(const char* path) {
    // Without hooks there is nothing to open through; refuse rather than call null.
    if (!file_hooks_installed()) return nullptr;
    FileHandle* handle = static_cast<FileHandle*>(std::calloc(1, sizeof(FileHandle)));
    if (!handle) return nullptr;
    handle->file = file_hooks.open(path);
    // A failed open frees the wrapper and returns null, so no half-built handle escapes.
    if (!handle->file) {
        std::free(handle);
        return nullptr;
    }
    return handle;
}

void file_close(FileHandle* handle) {
    if (!handle) return;
    if (file_hooks.close) file_hooks.close(handle->file);
    std::free(handle);
}

// With no handle or hook, read and tell give 0 and seek gives -1.
int32_t file_read(void* buffer, int32_t count, FileHandle* handle) {
    if (!handle || !file_hooks.read) return 0;
    return file_hooks.read(buffer, count, handle->file);
}

int file_seek(FileHandle* handle, int32_t offset, uint8_t origin) {
    if (!handle || !file_hooks.seek) return -1;
    return file_hooks.seek(handle->file, offset, origin);
}

int32_t file_tell(FileHandle* handle) {
    if (!handle || !file_hooks.tell) return 0;
    return file_hooks.tell(handle->file);
}
