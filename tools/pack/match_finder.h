// Earlier occurrences of the bytes at a position, through hash chains: for each
// length that a nearer occurrence cannot reach, the nearest one that does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct Match {
    uint32_t length;
    uint32_t offset;  // bytes back
};

struct MatchFinder {
    const unsigned char* bytes;
    size_t size;
    size_t next;                  // the next position to be entered
    std::vector<int32_t> head3;   // last position of each 3-byte hash, -1 none
    std::vector<int32_t> chain;   // the position before with the same hash
    std::vector<int32_t> head2;   // last position of each byte pair
};

void match_finder_start(MatchFinder* finder, const unsigned char* bytes, size_t size);
// Matches at position pos (the next one not yet entered), by rising length and at
// most max_length long; enters pos.
void match_finder_find(MatchFinder* finder, size_t pos, uint32_t max_length, std::vector<Match>* matches);
// Enters positions up to end (exclusive) without searching.
void match_finder_skip(MatchFinder* finder, size_t end);
// How far the bytes at pos repeat those offset bytes before, up to max_length.
uint32_t match_length(const unsigned char* bytes, size_t size, size_t pos, uint32_t offset, uint32_t max_length);
