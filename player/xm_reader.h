// Byte reading for the XM loader: little-endian values through the file hooks, with a
// sticky failure flag so that each section is checked once.
#pragma once
#include <cstdint>

#include "player/file_hooks.h"
#include "player/song.h"

struct XmReader {
    FileHandle* file;
    bool failed;           // a read came up short or a seek was refused
    uint64_t song_frames;  // sample frames allocated so far, against XM_MAX_SONG_FRAMES
};

// Reads exactly count bytes into buffer; on a short read sets failed and returns the bytes
// that did arrive (the rest of buffer is left as it was).
int32_t xm_read_bytes(XmReader* reader, void* buffer, int32_t count);
// Little-endian values; 0 and failed set past the end.
uint8_t xm_read_u8(XmReader* reader);
uint16_t xm_read_u16(XmReader* reader);
uint32_t xm_read_u32(XmReader* reader);
// Seeks to an absolute position, or by offset from the current one; sets failed when the
// position is out of range or the hook refuses.
void xm_seek_to(XmReader* reader, int64_t position);
void xm_skip(XmReader* reader, int64_t offset);
int64_t xm_tell(XmReader* reader);

// The loader's sections, in file order. Each returns false for a refused file.
bool xm_read_header(XmReader* reader, Song* song, int32_t* stored_patterns);
bool xm_read_patterns(XmReader* reader, Song* song, int32_t stored_patterns);
bool xm_read_instrument(XmReader* reader, Song* song, int32_t index);
// Reads the sample headers of instrument index into its slots (allocating each Sample).
bool xm_read_sample_headers(XmReader* reader, Instrument* instrument);
// Reads or loads the frames of every sample of instrument index.
bool xm_read_sample_data(XmReader* reader, Song* song, int32_t index);

// Allocates zeroed storage for length frames laid out as song.h describes; returns the
// data pointer (past the guard frame), or null when memory runs out.
int16_t* sample_storage_alloc(uint32_t length);
// Frees storage from sample_storage_alloc; tolerates null.
void sample_storage_free(int16_t* data);
