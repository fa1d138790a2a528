/*
 * Brings the music up in order: file hooks, sound device, module, playback. It takes it down by
 * freeing the song before closing the device.
 */
#include "driver/music.h"

#include "audio/engine.h"
#include "player/file_hooks.h"
#include "player/loader.h"
#include "platform/platform.h"

Song* music_start(const char* path) {
    set_file_hooks(stdio_open, stdio_close, stdio_read, stdio_seek, stdio_tell);
    if (!audio_open(44100)) {
        platform_message(PLATFORM_STDOUT, "Error upon initialization\n");
        return nullptr;
    }
    Song* loaded = song_load(path, nullptr);
    // A failed load leaves the sound device open.
    if (!loaded) return nullptr;
    song_play(loaded);
    return loaded;
}

void music_stop(Song* song) {
    song_free(song);
    audio_close();
}
