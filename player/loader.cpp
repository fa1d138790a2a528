/*
 * Builds a Song from a module file opened through the file hooks, and releases it again. song_load
 * allocates a zeroed song, opens the file and hands both to read_xm. read_xm checks the signature,
 * then reads the header, patterns and instruments in that order, stopping at the first refusal.
 * Whatever was built before a refusal stays in the song, and song_free releases it while leaving
 * the shared silent sample alone.
 */
#include "player/loader.h"

#include <cstdlib>
#include <cstring>

#include "audio/engine.h"
#include "player/xm_reader.h"

// These are globals, so every field starts at zero. Instrument slots may point at the silent
// sample, and free_instrument skips it.
Sample silent_sample;
Instrument silent_instrument;

Song* song_load(const char* path, SampleLoader sample_loader) {
    Song* song = static_cast<Song*>(std::calloc(1, sizeof(Song)));
    if (!song) return nullptr;
    FileHandle* handle = file_open(path);
    if (!handle) {
        std::free(song);
        return nullptr;
    }
    song->sample_loader = sample_loader;
    bool ok = read_xm(song, handle);
    // The file is closed before the result is checked, so it is released on success and on refusal
    // alike.
    file_close(handle);
    if (ok) return song;
    song_free(song);
    return nullptr;
}

static bool read_magic(XmReader* reader) {
    static const char magic[17] = {'E', 'x', 't', 'e', 'n', 'd', 'e', 'd', ' ',
                                   'M', 'o', 'd', 'u', 'l', 'e', ':', ' '};
    char bytes[17] = {};
    xm_seek_to(reader, 0);
    xm_read_bytes(reader, bytes, 17);
    // A short read sets the reader's failed flag, so a file under 17 bytes is refused even though
    // bytes stays zero-filled.
    return !reader->failed && std::memcmp(bytes, magic, 17) == 0;
}

static bool read_instruments(XmReader* reader, Song* song) {
    if (song->instrument_count <= 0) return true;
    // The block is zeroed, so instruments left unread after a failure have sample_count 0 and
    // free_instrument does nothing for them.
    song->instruments = static_cast<Instrument*>(std::calloc(song->instrument_count, sizeof(Instrument)));
    if (!song->instruments) return false;
    for (int32_t i = 0; i < song->instrument_count; i++)
        if (!xm_read_instrument(reader, song, i)) return false;
    return true;
}

bool read_xm(Song* song, FileHandle* handle) {
    XmReader reader{handle, false, 0};
    if (!read_magic(&reader)) return false;
    // TODO(merge): song->tick_handler = sequencer_tick; once the sequencer is in.
    song->initial_global_volume = 64;
    int32_t stored_patterns = 0;
    // The header reports how many patterns the file actually stores, and the pattern reader needs
    // that number along with the song's pattern_count.
    if (!xm_read_header(&reader, song, &stored_patterns)) return false;
    if (!xm_read_patterns(&reader, song, stored_patterns)) return false;
    return read_instruments(&reader, song);
}

static void free_instrument(Instrument* instrument) {
    for (int32_t j = 0; j < instrument->sample_count && j < XM_MAX_SAMPLES; j++) {
        Sample* sample = instrument->samples[j];
        // A refused file can leave slots unfilled; the silent sample is shared.
        if (!sample || sample == &silent_sample) continue;
        sample_storage_free(sample->data);
        std::free(sample);
        instrument->samples[j] = nullptr;
    }
}

bool song_free(Song* song) {
    if (!song) return false;
    // Stop the mixing thread first: it must never see a song being freed.
    song_stop(song);
    if (song->instruments) {
        for (int32_t i = 0; i < song->instrument_count; i++) free_instrument(&song->instruments[i]);
        std::free(song->instruments);
        song->instruments = nullptr;
    }
    if (song->patterns) {
        for (int32_t p = 0; p < song->pattern_count; p++) std::free(song->patterns[p].cells);
        std::free(song->patterns);
        song->patterns = nullptr;
    }
    std::free(song);
    return true;
}
