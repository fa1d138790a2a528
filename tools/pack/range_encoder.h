// The coding side of platform/unpack.cpp's binary range coder, and the price in bits
// of what it would write, for the parser's choices.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/unpack.h"

struct RangeEncoder {
    std::vector<unsigned char> out;
    uint32_t low = 0, high = 0xffffffffu;
};

void encode_bit(RangeEncoder* e, uint16_t* probability, int bit);
void encode_tree(RangeEncoder* e, uint16_t* tree, int bits, uint32_t value);
// value >= 1 and below 2^31.
void encode_number(RangeEncoder* e, UnpackNumberModel* model, uint32_t value);
// Writes the bytes that pin the final interval down.
void encode_flush(RangeEncoder* e);

// Bits that coding bit with this probability costs.
float price_bit(uint16_t probability, int bit);
float price_tree(const uint16_t* tree, int bits, uint32_t value);
float price_number(const UnpackNumberModel* model, uint32_t value);
