// Loading an XM module into a Song, and releasing it.
#pragma once
#include "player/song.h"

// Loads the module at path through the file hooks; sample_loader may be null.
// Returns the song, or null when the file cannot be read or is not a valid module.
Song* song_load(const char* path, SampleLoader sample_loader);
// Stops playback of the song and releases it; false for null.
bool song_free(Song* song);
