// The decoding side of the packed resources: a binary range decoder over the
// adaptive model of unpack.h, and the LZ77 tokens it reads.
#include "platform/unpack.h"

#include <cstring>

struct RangeDecoder {
    const unsigned char* next;
    const unsigned char* end;
    uint32_t low, high, code;
    int overrun;  // set once a byte past the end was wanted
};

static uint32_t read_byte(RangeDecoder* d) {
    if (d->next < d->end) return *d->next++;
    d->overrun = 1;
    return 0;
}

static int decode_bit(RangeDecoder* d, uint16_t* probability) {
    uint32_t mid = d->low + (uint32_t)(((uint64_t)(d->high - d->low) * *probability) >> 16);
    int bit = d->code <= mid;
    if (bit) {
        d->high = mid;
        *probability += (uint16_t)((UNPACK_PROBABILITY_ONE - *probability) >> UNPACK_ADAPT_SHIFT);
    } else {
        d->low = mid + 1;
        *probability -= (uint16_t)(*probability >> UNPACK_ADAPT_SHIFT);
    }
    // Once the top byte of the interval is settled, it is shifted out.
    while (((d->low ^ d->high) & 0xff000000u) == 0) {
        d->low <<= 8;
        d->high = (d->high << 8) | 0xff;
        d->code = (d->code << 8) | read_byte(d);
    }
    return bit;
}

// A value of `bits` bits through a tree of probabilities, top bit first.
static uint32_t decode_tree(RangeDecoder* d, uint16_t* tree, int bits) {
    uint32_t node = 1;
    for (int i = 0; i < bits; i++) node = (node << 1) | (uint32_t)decode_bit(d, &tree[node]);
    return node - (1u << bits);
}

// A number of 1 and more: its bit count, then the bits below the top one.
static uint32_t decode_number(RangeDecoder* d, UnpackNumberModel* model) {
    uint32_t count = decode_tree(d, model->bit_count, 5) + 1;
    if (count > UNPACK_NUMBER_BITS) return 0;
    uint32_t value = 1;
    for (uint32_t i = count - 1; i-- > 0;) value = (value << 1) | (uint32_t)decode_bit(d, &model->low_bits[count][i]);
    return value;
}

void unpack_model_reset(UnpackModel* model) {
    uint16_t* p = (uint16_t*)model;
    for (size_t i = 0; i < sizeof *model / sizeof *p; i++) p[i] = UNPACK_PROBABILITY_ONE / 2;
}

uint32_t unpack_size(const unsigned char* packed, size_t packed_size) {
    if (!packed || packed_size < UNPACK_HEADER_SIZE) return 0;
    return (uint32_t)packed[0] | (uint32_t)packed[1] << 8 | (uint32_t)packed[2] << 16 | (uint32_t)packed[3] << 24;
}

static int decode_tokens(RangeDecoder* d, UnpackModel* model, unsigned char* out, size_t size) {
    size_t done = 0;
    uint32_t offset = 0;
    int after_match = 0;
    while (done < size) {
        if (!decode_bit(d, &model->is_match[after_match])) {
            uint32_t context = done ? out[done - 1] >> (8 - UNPACK_LITERAL_CONTEXT_BITS) : 0;
            out[done++] = (unsigned char)decode_tree(d, model->literal[context], 8);
            after_match = 0;
            continue;
        }
        if (!decode_bit(d, &model->is_repeat[after_match])) offset = decode_number(d, &model->offset);
        uint32_t length = decode_number(d, &model->length);
        if (!length || !offset || offset > done) return 0;
        length += UNPACK_MIN_MATCH - 1;
        if (length > size - done) return 0;
        // Byte by byte: a match may overlap the bytes it produces.
        for (uint32_t i = 0; i < length; i++, done++) out[done] = out[done - offset];
        after_match = 1;
    }
    return !d->overrun;
}

int unpack(const unsigned char* packed, size_t packed_size, unsigned char* out, size_t capacity) {
    uint32_t size = unpack_size(packed, packed_size);
    if (packed_size < UNPACK_HEADER_SIZE || size > capacity || (size && !out)) return 0;
    RangeDecoder d{packed + UNPACK_HEADER_SIZE, packed + packed_size, 0, 0xffffffffu, 0, 0};
    for (int i = 0; i < 4; i++) d.code = (d.code << 8) | read_byte(&d);
    UnpackModel model;
    unpack_model_reset(&model);
    return decode_tokens(&d, &model, out, size);
}
