// Starting and stopping the intro's music.
#pragma once
#include "player/song.h"

// Installs the file hooks, opens the sound device at 44,100 Hz, loads the module at
// path and plays it. Returns the song, or null when there is no sound (after printing
// "Error upon initialization") or the module cannot be loaded.
Song* music_start(const char* path);
// Frees the song (stopping playback) and closes the sound device.
void music_stop(Song* song);
