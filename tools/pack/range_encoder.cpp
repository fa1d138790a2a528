/*
 * Codes bits with a binary range coder whose adaptive probabilities move toward each coded bit,
 * builds trees and numbers from those bits, and prices the same codings in bits without writing
 * anything. Trees index probabilities from node 1, and a number is its bit count through a 5-bit
 * tree followed by its lower bits. encode_flush comes last.
 */
#include "tools/pack/range_encoder.h"

#include <cmath>

void encode_bit(RangeEncoder* e, uint16_t* probability, int bit) {
    // The 1 bit gets probability/2^16 of the interval [low, high], and the 0 bit gets the rest
    // above mid.
    uint32_t mid = e->low + (uint32_t)(((uint64_t)(e->high - e->low) * *probability) >> 16);
    if (bit) {
        e->high = mid;
        *probability += (uint16_t)((UNPACK_PROBABILITY_ONE - *probability) >> UNPACK_ADAPT_SHIFT);
    } else {
        e->low = mid + 1;
        *probability -= (uint16_t)(*probability >> UNPACK_ADAPT_SHIFT);
    }
    // Once low and high share their top byte, that byte can no longer change, so it is written out
    // and the interval is widened again.
    while (((e->low ^ e->high) & 0xff000000u) == 0) {
        e->out.push_back((unsigned char)(e->high >> 24));
        e->low <<= 8;
        e->high = (e->high << 8) | 0xff;
    }
}

void encode_tree(RangeEncoder* e, uint16_t* tree, int bits, uint32_t value) {
    uint32_t node = 1;
    for (int i = bits - 1; i >= 0; i--) {
        int bit = (value >> i) & 1;
        encode_bit(e, &tree[node], bit);
        node = (node << 1) | (uint32_t)bit;
    }
}

static uint32_t bit_count_of(uint32_t value) {
    uint32_t count = 0;
    while (value >> count) count++;
    return count;
}

void encode_number(RangeEncoder* e, UnpackNumberModel* model, uint32_t value) {
    uint32_t count = bit_count_of(value);
    encode_tree(e, model->bit_count, 5, count - 1);
    // The top bit is implied by count, so only count-1 bits follow: value 5 (101) codes 2 in the
    // tree, then bits 0 and 1.
    for (uint32_t i = count - 1; i-- > 0;) encode_bit(e, &model->low_bits[count][i], (value >> i) & 1);
}

// The decoder reads exactly as many bytes as were written: four for its code register
// at the start, one per shift after that.
void encode_flush(RangeEncoder* e) {
    for (int i = 0; i < 4; i++) {
        e->out.push_back((unsigned char)(e->low >> 24));
        e->low <<= 8;
    }
}

float price_bit(uint16_t probability, int bit) {
    double p = probability / (double)UNPACK_PROBABILITY_ONE;
    // The cost is -log2 of the chance given to the bit.
    return (float)-std::log2(bit ? p : 1.0 - p);
}

float price_tree(const uint16_t* tree, int bits, uint32_t value) {
    float price = 0;
    uint32_t node = 1;
    for (int i = bits - 1; i >= 0; i--) {
        int bit = (value >> i) & 1;
        price += price_bit(tree[node], bit);
        node = (node << 1) | (uint32_t)bit;
    }
    return price;
}

float price_number(const UnpackNumberModel* model, uint32_t value) {
    uint32_t count = bit_count_of(value);
    float price = price_tree(model->bit_count, 5, count - 1);
    for (uint32_t i = count - 1; i-- > 0;) price += price_bit(model->low_bits[count][i], (value >> i) & 1);
    return price;
}
