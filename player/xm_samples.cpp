// Sample headers and sample data: loop rules, 8- to 16-bit conversion, delta decoding and
// the loop fix-up frame for the mixer's interpolation.
#include <bit>
#include <cstdlib>
#include <cstring>

#include "player/loader.h"
#include "player/xm_reader.h"

static_assert(std::endian::native == std::endian::little, "16-bit sample data is read in place");

static constexpr uint8_t TYPE_FORWARD = 0x01, TYPE_PINGPONG = 0x02, TYPE_16_BIT = 0x10;
static constexpr uint8_t SAMPLE_MAX_VOLUME = 64;

static void set_loop(Sample* s, uint8_t type, uint32_t length, uint32_t loop_start, uint32_t loop_length) {
    s->loop_type = LOOP_NONE;
    s->bits = 8;
    if (type & TYPE_FORWARD) s->loop_type = LOOP_FORWARD;
    if (type & TYPE_PINGPONG) s->loop_type = LOOP_PINGPONG;  // wins over forward
    if (type & TYPE_16_BIT) s->bits = 16;
    if (s->loop_type == LOOP_NONE) {
        loop_start = 0;
        loop_length = length;
    }
    if (s->bits == 16) {
        length >>= 1;
        loop_start >>= 1;
        loop_length >>= 1;
    }
    // The mixer trusts the loop to lie inside the frames: cut a loop that runs past the end;
    // one that starts past the end is dropped.
    if (loop_start >= length) loop_length = 0;
    else if (loop_length > length - loop_start) loop_length = length - loop_start;
    if (loop_length == 0) {
        loop_start = 0;
        loop_length = length;
        s->loop_type = LOOP_NONE;
    }
    s->length = length;
    s->loop_start = loop_start;
    s->loop_length = loop_length;
}

static bool read_sample_header(XmReader* reader, Sample* s) {
    uint32_t length = xm_read_u32(reader);
    uint32_t loop_start = xm_read_u32(reader);
    uint32_t loop_length = xm_read_u32(reader);
    uint8_t volume = xm_read_u8(reader);
    s->finetune = static_cast<int8_t>(xm_read_u8(reader));
    uint8_t type = xm_read_u8(reader);
    s->panning = xm_read_u8(reader);
    s->relative_note = static_cast<int8_t>(xm_read_u8(reader));
    char name[23];  // reserved byte and name: read, not skipped, so a cut header is noticed
    xm_read_bytes(reader, name, sizeof name);
    if (reader->failed) return false;
    s->volume = volume > SAMPLE_MAX_VOLUME ? SAMPLE_MAX_VOLUME : volume;
    set_loop(s, type, length, loop_start, loop_length);
    if (s->length > XM_MAX_SAMPLE_FRAMES) return false;
    reader->song_frames += s->length;
    if (reader->song_frames > XM_MAX_SONG_FRAMES) return false;
    if (s->length == 0) return true;
    s->data = sample_storage_alloc(s->length);
    return s->data != nullptr;
}

bool xm_read_sample_headers(XmReader* reader, Instrument* ins) {
    for (int32_t j = 0; j < ins->sample_count; j++) {
        Sample* s = static_cast<Sample*>(std::calloc(1, sizeof(Sample)));
        if (!s) return false;
        ins->samples[j] = s;
        if (!read_sample_header(reader, s)) return false;
    }
    return true;
}

// Gets the raw bytes of one sample into buffer (2 x length + 16 bytes): from the sample
// loader when there is one, else from the file. Returns the bytes that arrived; a file cut
// short inside sample data is not an error, the missing frames stay silent.
static int32_t fetch_raw(XmReader* reader, Song* song, void* buffer, int32_t byte_count, uint8_t bits,
                         int32_t index, int32_t slot) {
    if (song->sample_loader) {
        song->sample_loader(buffer, byte_count, bits, index, slot);
        xm_skip(reader, byte_count);
        return byte_count;
    }
    int32_t got = file_read(buffer, byte_count, reader->file);
    return got < 0 ? 0 : (got > byte_count ? byte_count : got);
}

// Turns delta-coded frames into values, in 16-bit wrap-around arithmetic.
static void decode_deltas(int16_t* frames, uint32_t count) {
    for (uint32_t k = 1; k < count; k++)
        frames[k] = static_cast<int16_t>(static_cast<uint16_t>(frames[k]) + static_cast<uint16_t>(frames[k - 1]));
}

// Fills the frames of one sample and returns how many came with real data.
static uint32_t load_frames(XmReader* reader, Song* song, Sample* s, int32_t index, int32_t slot) {
    int32_t byte_count = static_cast<int32_t>(s->bits * s->length / 8);
    if (s->bits == 16) {
        // The storage is at least the 2 x length + 16 bytes promised to a sample loader.
        int32_t got = fetch_raw(reader, song, s->data, byte_count, 16, index, slot);
        uint32_t frames = static_cast<uint32_t>(got) / 2;
        if (frames < s->length) s->data[frames] = 0;  // half a frame is no frame
        return frames;
    }
    uint8_t* bytes = static_cast<uint8_t*>(std::calloc(2 * size_t{s->length} + 16, 1));
    if (!bytes) return UINT32_MAX;
    uint32_t frames = static_cast<uint32_t>(fetch_raw(reader, song, bytes, byte_count, 8, index, slot));
    // The byte becomes the high byte of a 16-bit frame.
    for (uint32_t k = 0; k < frames; k++) s->data[k] = static_cast<int16_t>(static_cast<uint16_t>(bytes[k] << 8));
    std::free(bytes);
    s->bits = 16;
    return frames;
}

// Writes the frame just past the loop end so interpolation across it reads the right value.
static void fix_loop_end(Sample* s) {
    uint32_t end = s->loop_start + s->loop_length;
    if (s->loop_type == LOOP_FORWARD) s->data[end] = s->data[s->loop_start];
    if (s->loop_type == LOOP_PINGPONG) s->data[end] = s->data[end - 1];
}

bool xm_read_sample_data(XmReader* reader, Song* song, int32_t index) {
    Instrument* ins = &song->instruments[index];
    for (int32_t j = 0; j < ins->sample_count; j++) {
        Sample* s = ins->samples[j];
        if (s->length == 0) continue;
        uint32_t frames = load_frames(reader, song, s, index, j);
        if (frames == UINT32_MAX) return false;
        // Deltas are decoded only over the frames that arrived: what a cut file lacks stays 0.
        if (!song->sample_loader) decode_deltas(s->data, frames);
        // A sample loader may have written past the frames; the spare frames start as 0.
        std::memset(s->data + s->length, 0, SAMPLE_SPARE_FRAMES * sizeof(int16_t));
        fix_loop_end(s);
    }
    return !reader->failed;
}
