// Expansion of the packed resources of the size-oriented programs: an LZ77 stream
// whose literals, match lengths and offsets are coded bit by bit with an adaptive
// binary range coder. tools/pack/ writes the streams; the model below is shared by
// both sides and must stay the same on each.
#pragma once
#include <cstddef>
#include <cstdint>

// The stream: the expanded size as 4 bytes, lowest first, then the coded tokens.
constexpr size_t UNPACK_HEADER_SIZE = 4;

// Probabilities are 16-bit chances of a 1 bit; each coded bit moves its probability
// 1/32 of the way toward what was seen.
constexpr uint32_t UNPACK_PROBABILITY_ONE = 65536;
constexpr int UNPACK_ADAPT_SHIFT = 5;
// Literals are coded in the context of the top bits of the byte before them.
constexpr int UNPACK_LITERAL_CONTEXT_BITS = 2;
// Matches are at least this long; shorter repeats are cheaper as literals.
constexpr uint32_t UNPACK_MIN_MATCH = 2;
// Lengths and offsets are coded as a bit count (5-bit tree) and the bits below the top one.
constexpr int UNPACK_NUMBER_BITS = 31;

struct UnpackNumberModel {
    uint16_t bit_count[32];                          // tree over the count 1..32, minus one
    uint16_t low_bits[32][UNPACK_NUMBER_BITS];       // by count, then bit position
};

// Adaptive probabilities of every decision, in one record both sides start from.
struct UnpackModel {
    uint16_t is_match[2];                            // by whether the last token was a match
    uint16_t is_repeat[2];                           // match at the last match's offset
    uint16_t literal[1 << UNPACK_LITERAL_CONTEXT_BITS][256];
    UnpackNumberModel length;                        // match length - UNPACK_MIN_MATCH + 1
    UnpackNumberModel offset;                        // bytes back, 1 = the byte before
};

// Every probability at one half.
void unpack_model_reset(UnpackModel* model);

// The expanded size a stream announces, or 0 when it is too short to have a header.
uint32_t unpack_size(const unsigned char* packed, size_t packed_size);

// Expands packed into out (capacity bytes, at least unpack_size). 1 when the stream
// decodes to exactly its announced size; 0 for a damaged stream (a match that reaches
// before the start or past the end, or a size above capacity). Never reads or writes
// out of bounds.
int unpack(const unsigned char* packed, size_t packed_size, unsigned char* out, size_t capacity);
