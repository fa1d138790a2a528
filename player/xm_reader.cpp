/*
 * Byte input for the XM loader over the file hooks: every value read funnels through
 * xm_read_bytes, which clamps the hook's count and sets the sticky failed flag on a short read,
 * and since the value buffers start zeroed a failed value reads as 0.
 */
#include "player/xm_reader.h"

#include <cstdlib>

int32_t xm_read_bytes(XmReader* reader, void* buffer, int32_t count) {
    if (count <= 0) return 0;
    int32_t got = file_read(buffer, count, reader->file);
    // A negative count from the hook counts as no bytes read.
    if (got < 0) got = 0;
    if (got > count) got = count;  // a hook may not claim more than it was asked for
    if (got < count) reader->failed = true;
    return got;
}

uint8_t xm_read_u8(XmReader* reader) {
    uint8_t byte = 0;
    xm_read_bytes(reader, &byte, 1);
    return byte;
}

uint16_t xm_read_u16(XmReader* reader) {
    uint8_t b[2] = {};
    xm_read_bytes(reader, b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t xm_read_u32(XmReader* reader) {
    uint8_t b[4] = {};
    xm_read_bytes(reader, b, 4);
    // The top byte is widened first so a value of 0x80 and up never shifts into an int's sign bit.
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

void xm_seek_to(XmReader* reader, int64_t position) {
    if (position < 0 || position > INT32_MAX || file_seek(reader->file, static_cast<int32_t>(position), 0) != 0)
        reader->failed = true;
}

void xm_skip(XmReader* reader, int64_t offset) {
    if (offset < INT32_MIN || offset > INT32_MAX || file_seek(reader->file, static_cast<int32_t>(offset), 1) != 0)
        reader->failed = true;
}

int64_t xm_tell(XmReader* reader) {
    int32_t position = file_tell(reader->file);
    if (position < 0) reader->failed = true;
    return position;
}

int16_t* sample_storage_alloc(uint32_t length) {
    // Counted in size_t so a length near UINT32_MAX cannot wrap 32-bit arithmetic.
    size_t frames = size_t{SAMPLE_GUARD_FRAMES} + length + SAMPLE_SPARE_FRAMES;
    void* block = std::calloc(1, frames * sizeof(int16_t) + SAMPLE_SLACK_BYTES);
    return block ? static_cast<int16_t*>(block) + SAMPLE_GUARD_FRAMES : nullptr;
}

void sample_storage_free(int16_t* data) {
    if (data) std::free(data - SAMPLE_GUARD_FRAMES);
}
