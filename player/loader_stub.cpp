// Stand-in until the module loader exists: no file hooks, no song.
#include "player/file_hooks.h"
#include "player/loader.h"

// As a global this starts zeroed, so no hooks are installed until set_file_hooks stores a full
// set.
FileHooks file_hooks;

void set_file_hooks(FileOpenHook open, FileCloseHook close, FileReadHook read, FileSeekHook seek,
                    FileTellHook tell) {
    bool all = open && close && read && seek && tell;
    file_hooks = all ? FileHooks{open, close, read, seek, tell} : FileHooks{};
}
// Checking open alone is enough, because set_file_hooks stores all five hooks or none.
int file_hooks_installed() { return file_hooks.open != nullptr; }
void* stdio_open(const char*) { return nullptr; }
int stdio_close(void*) { return 0; }
int32_t stdio_read(void*, int32_t, void*) { return 0; }
int stdio_seek(void*, int32_t, uint8_t) { return 0; }
int32_t stdio_tell(void*) { return 0; }
// Loading here always yields null.
Song* song_load(const char*, SampleLoader) { return nullptr; }
bool song_free(Song* song) { return song != nullptr; }
