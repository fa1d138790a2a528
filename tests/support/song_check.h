// Checks a loaded Song against what the sequencer and mixer rely on, so tests and the
// fuzzer can tell a refused file from an accepted one that breaks the data model.
#pragma once
#include "player/song.h"

// Returns null when the song keeps every rule, else a short text naming the first broken
// one. Also reads the guard frame, the spare frames and the slack of every sample, so a
// sanitizer catches storage that is too small.
const char* song_model_fault(const Song* song);
