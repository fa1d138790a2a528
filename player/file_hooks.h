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

// One open file: the value the open hook returned. Made by file_open, freed by file_close.
struct FileHandle {
    void* file;
};

// Stores all five when every one is non-null; otherwise clears all five.
void set_file_hooks(FileOpenHook open, FileCloseHook close, FileReadHook read, FileSeekHook seek,
                    FileTellHook tell);
// 1 when all five hooks are installed.
int file_hooks_installed();

// Opens path through the open hook. Returns a new handle, or null when no hooks are
// installed, the hook gives null or the handle cannot be allocated.
FileHandle* file_open(const char* path);
// Closes the file through the close hook and frees the handle; tolerates null.
void file_close(FileHandle* handle);
// Reads up to count bytes; returns the read hook's result (bytes read), 0 for a null handle.
int32_t file_read(void* buffer, int32_t count, FileHandle* handle);
// Moves the position (origin 0 from the start, 1 from the current position); returns the
// seek hook's result (0 on success), -1 for a null handle.
int file_seek(FileHandle* handle, int32_t offset, uint8_t origin);
// Returns the current position from the tell hook, 0 for a null handle.
int32_t file_tell(FileHandle* handle);

// The driver's hooks over the standard buffered file functions (mode "rb").
void* stdio_open(const char* path);
int stdio_close(void* file);
int32_t stdio_read(void* buffer, int32_t count, void* file);
int stdio_seek(void* file, int32_t offset, uint8_t origin);
int32_t stdio_tell(void* file);
