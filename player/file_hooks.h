// Replaceable file access for the module loader: five callbacks, all set or none.
#pragma once
#include <cstdint>

typedef void* (*FileOpenHook)(const char* path);
typedef int (*FileCloseHook)(void* file);
typedef int32_t (*FileReadHook)(void* buffer, int32_t count, void* file);
typedef int (*FileSeekHook)(void* file, int32_t offset, uint8_t origin);  // 0 start, 1 current
typedef int32_t (*FileTellHook)(void* file);

struct FileHooks {
    FileOpenHook open;
    FileCloseHook close;
    FileReadHook read;
    FileSeekHook seek;
    FileTellHook tell;
};

extern FileHooks file_hooks;

// Stores all five when every one is non-null; otherwise clears all five.
void set_file_hooks(FileOpenHook open, FileCloseHook close, FileReadHook read, FileSeekHook seek,
                    FileTellHook tell);
// 1 when all five hooks are installed.
int file_hooks_installed();

// The driver's hooks over the standard buffered file functions (mode "rb").
void* stdio_open(const char* path);
int stdio_close(void* file);
int32_t stdio_read(void* buffer, int32_t count, void* file);
int stdio_seek(void* file, int32_t offset, uint8_t origin);
int32_t stdio_tell(void* file);
