// Stand-in until the audio engine exists: it behaves as if no sound device exists.
#include "audio/engine.h"

bool audio_open(int32_t) { return false; }
void audio_close() {}
bool song_play(Song* song) { return song != nullptr; }
bool song_stop(Song* song) { return song != nullptr; }
int32_t song_get_order(const Song*) { return 0; }
int32_t song_get_row(const Song*) { return 0; }
uint32_t song_get_time(const Song*) { return 0; }
