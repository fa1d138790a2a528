// Loading an XM module into a Song, and releasing it.
#pragma once
#include "player/file_hooks.h"
#include "player/song.h"

// What the loader accepts. A file outside these is refused or clamped (see read_xm).
constexpr int32_t XM_MAX_CHANNELS = 32;
constexpr int32_t XM_MAX_ORDERS = 256;
constexpr int32_t XM_MAX_PATTERNS = 256;
constexpr int32_t XM_MAX_ROWS = 256;
constexpr int32_t XM_MAX_INSTRUMENTS = 128;
constexpr int32_t XM_MAX_SAMPLES = 16;
constexpr int32_t XM_MAX_ENVELOPE_POINTS = 12;
// 16 M frames (32 MB) per sample and 64 M frames for the whole song: far beyond any real
// module, small enough that a forged length cannot exhaust memory.
constexpr uint32_t XM_MAX_SAMPLE_FRAMES = 1u << 24;
constexpr uint64_t XM_MAX_SONG_FRAMES = 1u << 26;

// Loads the module at path through the file hooks; sample_loader may be null.
// Returns the song, or null when the file cannot be opened, is not a valid module, ends
// inside a header or pattern data, or memory runs out.
Song* song_load(const char* path, SampleLoader sample_loader);
// Fills a zeroed song from the open file. True on success; false on a refused file, in
// which case the song may hold partial data for song_free to release.
bool read_xm(Song* song, FileHandle* handle);
// Stops playback of the song and releases it; false for null.
bool song_free(Song* song);
