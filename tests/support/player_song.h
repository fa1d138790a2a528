// A small song built in memory for driving the player tick by tick: patterns of
// empty cells to fill in, one instrument with one 1000-frame sample, channels linked
// to their voices at 44,100 Hz.
#pragma once
#include <cstdint>
#include <vector>

#include "player/channel.h"
#include "player/song.h"

struct PlayerSong {
    Song song;
    std::vector<Pattern> patterns;
    std::vector<std::vector<Cell>> cells;
    Instrument instrument;
    Sample sample;
    std::vector<int16_t> frames;
};

// Sets up a song of channel_count channels whose orders name the patterns of the
// given row counts in turn (order i plays pattern i), speed 6, 125 BPM, linear table.
void player_song_init(PlayerSong* p, int16_t channel_count, std::vector<int32_t> pattern_rows);
// The song the engine tests drive: two patterns of 64 rows at speed 3 and 144 BPM
// (765-frame ticks), started in the engine at 44,100 Hz with its rings allocated and
// nothing mixed. False when the engine refuses.
bool player_song_engine_start(PlayerSong* p);
// The cell of a pattern, row and channel, to fill in before playing.
Cell& player_cell(PlayerSong* p, int32_t pattern, int32_t row, int32_t channel);
// Resets the song and the channels as play start does; call after filling cells.
void player_start(PlayerSong* p);
// Runs n ticks of the sequencer.
void player_ticks(PlayerSong* p, int32_t n);
