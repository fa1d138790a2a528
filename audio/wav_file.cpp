/*
 * Writes 16-bit stereo PCM WAV files in three steps: wav_create puts down a header for zero
 * frames, wav_write_frames appends little-endian samples as a RenderSink, and wav_finish seeks
 * back to rewrite the header with the real count and rate before closing.
 */
#include "audio/wav_file.h"

#include <cstring>

static void put_u16(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

static void put_u32(uint8_t* p, uint32_t v) {
    put_u16(p, v & 0xFFFF);
    put_u16(p + 2, v >> 16);
}

void wav_header(uint8_t* h, int64_t frames, int32_t rate) {
    // Four bytes per frame; 36 + data counts everything after the 8-byte RIFF tag and size.
    uint32_t data = (uint32_t)(frames * 4);
    std::memcpy(h, "RIFF", 4);
    put_u32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put_u32(h + 16, 16);
    put_u16(h + 20, 1);  // PCM
    put_u16(h + 22, 2);
    put_u32(h + 24, (uint32_t)rate);
    put_u32(h + 28, (uint32_t)rate * 4);
    put_u16(h + 32, 4);
    put_u16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put_u32(h + 40, data);
}

FILE* wav_create(const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return nullptr;
    uint8_t header[44];
    wav_header(header, 0, 0);
    // A short header write closes the file and reports failure as null.
    if (std::fwrite(header, 1, 44, file) == 44) return file;
    std::fclose(file);
    return nullptr;
}

bool wav_write_frames(const int16_t* frames, int32_t n, void* file) {
    uint8_t bytes[4 * 1024];
    for (int32_t done = 0; done < n;) {
        // At most 1024 frames per pass, which fills the 4096-byte buffer exactly.
        int32_t count = n - done < 1024 ? n - done : 1024;
        for (int32_t i = 0; i < count * 2; i++) put_u16(bytes + i * 2, (uint16_t)frames[done * 2 + i]);
        if (std::fwrite(bytes, 4, (size_t)count, (FILE*)file) != (size_t)count) return false;
        done += count;
    }
    return true;
}

bool wav_finish(FILE* file, int64_t frames, int32_t rate) {
    if (!file) return false;
    uint8_t header[44];
    wav_header(header, frames, rate);
    // A count outside 0..WAV_MAX_FRAMES leaves the zero-frame header in place but still closes,
    // returning false.
    bool ok = frames >= 0 && frames <= WAV_MAX_FRAMES && std::fseek(file, 0, SEEK_SET) == 0 &&
              std::fwrite(header, 1, 44, file) == 44;
    return std::fclose(file) == 0 && ok;
}
