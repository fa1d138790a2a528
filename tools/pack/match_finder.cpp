/*
 * Finds earlier repeats of the bytes at each position. Positions are entered strictly in order;
 * each links into a chain through head3 and chain, keyed by a hash of its next three bytes, and
 * head2 keeps the latest position of each byte pair. match_finder_find checks the latest pair
 * first, then walks the chain from newest to oldest for up to 1024 links, keeping a candidate only
 * when it is longer than all found so far. The list therefore rises in length, and each entry is
 * the nearest found for its length.
 */
#include "tools/pack/match_finder.h"

static constexpr int HASH_BITS = 16;
static constexpr int CHAIN_DEPTH = 1024;

static uint32_t hash3(const unsigned char* p) {
    // Multiplicative hash of three bytes, keeping the top HASH_BITS bits as the head3 index.
    return ((uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2]) * 2654435761u >> (32 - HASH_BITS);
}

void match_finder_start(MatchFinder* finder, const unsigned char* bytes, size_t size) {
    finder->bytes = bytes;
    finder->size = size;
    finder->next = 0;
    finder->head3.assign((size_t)1 << HASH_BITS, -1);
    finder->chain.assign(size, -1);
    finder->head2.assign(65536, -1);
}

uint32_t match_length(const unsigned char* bytes, size_t size, size_t pos, uint32_t offset, uint32_t max_length) {
    // Sources may overlap pos: with offset 1 over a run of equal bytes, the length grows to the
    // end of the run.
    if (offset == 0 || offset > pos) return 0;
    uint32_t length = 0;
    while (length < max_length && pos + length < size && bytes[pos + length] == bytes[pos + length - offset]) length++;
    return length;
}

static void enter(MatchFinder* f, size_t pos) {
    // The last two positions have no three bytes to hash and never join a chain.
    if (pos + 2 < f->size) {
        uint32_t h = hash3(f->bytes + pos);
        f->chain[pos] = f->head3[h];
        f->head3[h] = (int32_t)pos;
    }
    if (pos + 1 < f->size) f->head2[f->bytes[pos] << 8 | f->bytes[pos + 1]] = (int32_t)pos;
    f->next = pos + 1;
}

static void consider(MatchFinder* f, size_t pos, int32_t earlier, uint32_t max_length, std::vector<Match>* matches) {
    uint32_t offset = (uint32_t)(pos - (size_t)earlier);
    // Starting from 1 means single-byte matches are never recorded.
    uint32_t longest = matches->empty() ? 1 : matches->back().length;
    // Hash collisions give candidates whose bytes differ; the length check turns those into 0 and
    // they are dropped.
    uint32_t length = match_length(f->bytes, f->size, pos, offset, max_length);
    if (length > longest) matches->push_back(Match{length, offset});
}

void match_finder_find(MatchFinder* f, size_t pos, uint32_t max_length, std::vector<Match>* matches) {
    matches->clear();
    if (pos + 1 < f->size && max_length >= 2) {
        int32_t earlier = f->head2[f->bytes[pos] << 8 | f->bytes[pos + 1]];
        if (earlier >= 0) consider(f, pos, earlier, max_length, matches);
    }
    if (pos + 2 < f->size) {
        int32_t earlier = f->head3[hash3(f->bytes + pos)];
        for (int depth = 0; earlier >= 0 && depth < CHAIN_DEPTH; depth++, earlier = f->chain[earlier]) {
            consider(f, pos, earlier, max_length, matches);
            // Nothing longer than max_length can be found, so the walk stops there.
            if (!matches->empty() && matches->back().length == max_length) break;
        }
    }
    // pos is entered only after the search, so it never matches itself.
    enter(f, pos);
}

void match_finder_skip(MatchFinder* f, size_t end) {
    while (f->next < end) enter(f, f->next);
}
