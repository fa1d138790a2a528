// Loads arbitrary bytes as a module, from the file and through a sample loader, checks that
// an accepted song keeps the data model, and frees it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "player/loader.h"
#include "support/memory_hooks.h"
#include "support/song_check.h"

// Writes only the first and last bytes it was promised: enough for the sanitizer to catch a
// buffer that is too small, without spending the run on filling forged multi-megabyte samples.
static void fill_sample(void* buffer, int32_t byte_count, uint8_t, int32_t instrument, int32_t sample) {
    if (byte_count <= 0) return;
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    bytes[0] = static_cast<unsigned char>(instrument * 16 + sample);
    bytes[byte_count - 1] = bytes[0];
}

static uint64_t sample_frames(const Song* song) {
    uint64_t frames = 0;
    for (int32_t i = 0; i < song->instrument_count; i++)
        for (int32_t j = 0; j < song->instruments[i].sample_count; j++) frames += song->instruments[i].samples[j]->length;
    return frames;
}

// Returns the frames of all samples of the accepted song, or 0 when it was refused.
static uint64_t load_and_check(const uint8_t* data, size_t size, SampleLoader sample_loader) {
    memory_hooks_install(data, size);
    Song* song = song_load("fuzz.xm", sample_loader);
    if (memory_hooks_open_files() != 0) {
        std::fprintf(stderr, "the loader left a file open\n");
        std::abort();
    }
    if (!song) return 0;
    if (const char* fault = song_model_fault(song)) {
        std::fprintf(stderr, "accepted song breaks the data model: %s\n", fault);
        std::abort();
    }
    uint64_t frames = sample_frames(song);
    song_free(song);
    return frames;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint64_t frames = load_and_check(data, size, nullptr);
    // The sample loader path reads the same headers, so it accepts the same files; it
    // converts every frame, so run it only where that stays quick.
    if (frames > 0 && frames <= (1u << 20)) load_and_check(data, size, fill_sample);
    return 0;
}
