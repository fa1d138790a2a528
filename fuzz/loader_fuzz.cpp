// Loads arbitrary bytes as a module, from the file and through a sample loader, checks that
// an accepted song keeps the data model, and frees it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "player/loader.h"
#include "support/memory_hooks.h"
#include "support/song_check.h"

static void fill_sample(void* buffer, int32_t byte_count, uint8_t, int32_t instrument, int32_t sample) {
    std::memset(buffer, instrument * 16 + sample, static_cast<size_t>(byte_count));
}

static void load_and_check(const uint8_t* data, size_t size, SampleLoader sample_loader) {
    memory_hooks_install(data, size);
    Song* song = song_load("fuzz.xm", sample_loader);
    if (memory_hooks_open_files() != 0) {
        std::fprintf(stderr, "the loader left a file open\n");
        std::abort();
    }
    if (!song) return;
    if (const char* fault = song_model_fault(song)) {
        std::fprintf(stderr, "accepted song breaks the data model: %s\n", fault);
        std::abort();
    }
    song_free(song);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    load_and_check(data, size, nullptr);
    load_and_check(data, size, fill_sample);
    return 0;
}
