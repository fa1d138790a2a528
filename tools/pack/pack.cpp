// The packer: an optimal parse of each block under the bit prices of the model as it
// stands at the block's start, then the chosen tokens coded with the adaptive model.
#include "tools/pack/pack.h"

#include <cfloat>

#include "tools/pack/match_finder.h"
#include "tools/pack/range_encoder.h"

static constexpr size_t BLOCK = 4096;
// A match at least this long is taken at once, without weighing the alternatives.
static constexpr uint32_t NICE_LENGTH = 96;
static constexpr uint32_t MAX_LENGTH = 1u << 24;

struct Token {
    uint32_t length;  // 0 for a literal
    uint32_t offset;
};

struct PackState {
    const unsigned char* bytes;
    size_t size;
    UnpackModel model;
    RangeEncoder encoder;
    MatchFinder finder;
    uint32_t repeat_offset;  // 0 until the first match
    int after_match;
};

// The cheapest known way to reach one position of the block.
struct Node {
    float cost;
    Token token;              // the last token on the way
    uint32_t repeat_offset;   // the coder's state after it
    int after_match;
};

static uint32_t literal_context(const PackState* s, size_t pos) {
    return pos ? s->bytes[pos - 1] >> (8 - UNPACK_LITERAL_CONTEXT_BITS) : 0;
}

static void encode_token(PackState* s, size_t pos, Token t) {
    UnpackModel* m = &s->model;
    encode_bit(&s->encoder, &m->is_match[s->after_match], t.length != 0);
    if (!t.length) {
        encode_tree(&s->encoder, m->literal[literal_context(s, pos)], 8, s->bytes[pos]);
        s->after_match = 0;
        return;
    }
    int repeat = t.offset == s->repeat_offset;
    encode_bit(&s->encoder, &m->is_repeat[s->after_match], repeat);
    if (!repeat) encode_number(&s->encoder, &m->offset, t.offset);
    encode_number(&s->encoder, &m->length, t.length - UNPACK_MIN_MATCH + 1);
    s->repeat_offset = t.offset;
    s->after_match = 1;
}

static void relax(std::vector<Node>* nodes, size_t k, float cost, Token token) {
    Node& to = (*nodes)[k + (token.length ? token.length : 1)];
    if (cost >= to.cost) return;
    const Node& from = (*nodes)[k];
    to.cost = cost;
    to.token = token;
    to.repeat_offset = token.length ? token.offset : from.repeat_offset;
    to.after_match = token.length != 0;
}

// Every way on from position start + k: a literal, and each length of each match.
static void relax_from(PackState* s, std::vector<Node>* nodes, size_t start, size_t k, const std::vector<Match>& matches,
                       const std::vector<float>& length_price) {
    const Node from = (*nodes)[k];
    const UnpackModel* m = &s->model;
    size_t pos = start + k;
    relax(nodes, k, from.cost + price_bit(m->is_match[from.after_match], 0) +
                        price_tree(m->literal[literal_context(s, pos)], 8, s->bytes[pos]), Token{0, 0});
    float match_cost = from.cost + price_bit(m->is_match[from.after_match], 1);
    uint32_t shortest = UNPACK_MIN_MATCH;
    for (const Match& match : matches) {
        int repeat = match.offset == from.repeat_offset;
        float cost = match_cost + price_bit(m->is_repeat[from.after_match], repeat) +
                     (repeat ? 0 : price_number(&m->offset, match.offset));
        for (uint32_t length = shortest; length <= match.length; length++)
            relax(nodes, k, cost + length_price[length], Token{length, match.offset});
        shortest = match.length + 1;
    }
}

static void emit_path(PackState* s, const std::vector<Node>& nodes, size_t start, size_t end) {
    std::vector<Token> tokens;
    for (size_t k = end - start; k > 0; k -= tokens.back().length ? tokens.back().length : 1) tokens.push_back(nodes[k].token);
    size_t pos = start;
    for (size_t i = tokens.size(); i-- > 0;) {
        encode_token(s, pos, tokens[i]);
        pos += tokens[i].length ? tokens[i].length : 1;
    }
}

// Matches at pos, with the one at the repeat offset added when the finder missed it.
static void find_matches(PackState* s, size_t pos, uint32_t repeat_offset, uint32_t max_length, std::vector<Match>* matches) {
    match_finder_find(&s->finder, pos, max_length, matches);
    uint32_t length = match_length(s->bytes, s->size, pos, repeat_offset, max_length);
    if (length < UNPACK_MIN_MATCH) return;
    for (const Match& m : *matches)
        if (m.offset == repeat_offset) return;
    // Kept in rising length: longer matches stay, shorter ones at other offsets go.
    std::vector<Match> merged;
    for (const Match& m : *matches)
        if (m.length < length) merged.push_back(m);
    merged.push_back(Match{length, repeat_offset});
    for (const Match& m : *matches)
        if (m.length > length) merged.push_back(m);
    *matches = merged;
}

// Parses and codes from start; returns where the next block starts.
static size_t pack_block(PackState* s, size_t start) {
    size_t limit = s->size - start < BLOCK ? s->size - start : BLOCK;
    std::vector<float> length_price(NICE_LENGTH + 1 > limit + 1 ? NICE_LENGTH + 1 : limit + 1, 0);
    for (uint32_t length = UNPACK_MIN_MATCH; length < length_price.size(); length++)
        length_price[length] = price_number(&s->model.length, length - UNPACK_MIN_MATCH + 1);
    std::vector<Node> nodes(limit + 1, Node{FLT_MAX, Token{0, 0}, 0, 0});
    nodes[0] = Node{0, Token{0, 0}, s->repeat_offset, s->after_match};
    std::vector<Match> matches;
    for (size_t k = 0; k < limit; k++) {
        size_t pos = start + k;
        uint32_t room = s->size - pos > MAX_LENGTH ? MAX_LENGTH : (uint32_t)(s->size - pos);
        find_matches(s, pos, nodes[k].repeat_offset, room, &matches);
        if (!matches.empty() && matches.back().length >= NICE_LENGTH) {
            emit_path(s, nodes, start, pos);
            encode_token(s, pos, Token{matches.back().length, matches.back().offset});
            match_finder_skip(&s->finder, pos + matches.back().length);
            return pos + matches.back().length;
        }
        // Within the block, a match ends at its end.
        while (!matches.empty() && matches.back().length > limit - k) {
            matches.back().length = (uint32_t)(limit - k);
            if (matches.size() > 1 && matches[matches.size() - 2].length >= matches.back().length) matches.pop_back();
        }
        relax_from(s, &nodes, start, k, matches, length_price);
    }
    emit_path(s, nodes, start, start + limit);
    return start + limit;
}

std::vector<unsigned char> pack_bytes(const unsigned char* bytes, size_t size) {
    PackState* s = new PackState{};
    s->bytes = bytes;
    s->size = size;
    unpack_model_reset(&s->model);
    for (int i = 0; i < 4; i++) s->encoder.out.push_back((unsigned char)(size >> (8 * i)));
    match_finder_start(&s->finder, bytes, size);
    for (size_t pos = 0; pos < size;) pos = pack_block(s, pos);
    encode_flush(&s->encoder);
    std::vector<unsigned char> out = std::move(s->encoder.out);
    delete s;
    return out;
}
