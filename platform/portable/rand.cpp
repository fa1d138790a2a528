// rand() as the Linux build's C library has it: an additive feedback generator over
// 31 words (each new word the sum of the words 31 and 3 places back, output without
// its lowest bit), seeded through the multiplicative generator 16807 mod 2^31 - 1.
// The Windows and browser C libraries have other generators; with this one the noise
// table, and with it every frame, is the same on every platform.
#include <cstdint>

namespace {

constexpr int32_t WORDS = 31;
constexpr int32_t LAG = 3;
constexpr int32_t WARM_UP = 310;

struct RandState {
    uint32_t word[WORDS];  // word k % 31 holds the k-th word of the sequence
    uint32_t k;            // the next word to make
    bool seeded;
};

RandState generator;

uint32_t next_word() {
    uint32_t* w = generator.word;
    uint32_t k = generator.k++;
    w[k % WORDS] += w[(k - LAG) % WORDS];
    return w[k % WORDS];
}

void seed_with(uint32_t seed) {
    int32_t s = seed == 0 ? 1 : (int32_t)seed;
    generator.word[0] = (uint32_t)s;
    for (int32_t i = 1; i < WORDS; i++) {
        // 16807 * s mod (2^31 - 1) without overflow (Schrage's method).
        int32_t high = s / 127773, low = s % 127773;
        s = 16807 * low - 2836 * high;
        if (s < 0) s += 2147483647;
        generator.word[i] = (uint32_t)s;
    }
    // Words 31 to 33 repeat words 0 to 2, which the ring already holds.
    generator.k = WORDS + LAG;
    for (int32_t i = 0; i < WARM_UP; i++) next_word();
    generator.seeded = true;
}

}  // namespace

extern "C" void srand(unsigned seed) { seed_with(seed); }

// 0 .. 2^31 - 1; never seeded means seeded with 1.
extern "C" int rand() {
    if (!generator.seeded) seed_with(1);
    return (int)(next_word() >> 1);
}
