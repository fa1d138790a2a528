// The channel table and the rule that gives a channel its instrument and sample.
#include "player/channel.h"

Channel channel_table[CHANNEL_COUNT];

// A null song or a null instruments array also gives the silent instrument, so callers never need
// a null check of their own.
const Instrument* channel_instrument(const Song* song, const Channel* channel) {
    if (!song || !song->instruments || channel->instrument >= song->instrument_count)
        return &silent_instrument;
    return &song->instruments[channel->instrument];
}

Sample* channel_sample(const Song* song, const Channel* channel) {
    const Instrument* instrument = channel_instrument(song, channel);
    // The silent instrument returns before its sample_map is read, and notes 96 and up are refused
    // before they can index the map.
    if (instrument == &silent_instrument || channel->note >= 96) return &silent_sample;
    uint8_t slot = instrument->sample_map[channel->note];
    if (slot >= 16 || !instrument->samples[slot]) return &silent_sample;
    return instrument->samples[slot];
}
