#include "effects/noise.h"

#include <cstdlib>
#include <cstring>

#include "effects/canvas.h"

int32_t noise_table[NOISE_TABLE_SIZE];
int32_t noise_cursor;

// A byte copy of the table, so a frame is a few block copies instead of a wrap
// test per byte.
static uint8_t noise_bytes[NOISE_TABLE_SIZE];

void build_noise_table() {
    for (int32_t k = 0; k < NOISE_TABLE_SIZE; k++) {
        noise_table[k] = std::rand() % 96;
        noise_bytes[k] = (uint8_t)noise_table[k];
    }
    noise_cursor = 0;
}

void fill_noise() {
    int32_t done = 0;
    while (done < CANVAS_SIZE) {
        int32_t run = NOISE_TABLE_SIZE - noise_cursor;
        if (run > CANVAS_SIZE - done) run = CANVAS_SIZE - done;
        std::memcpy(canvas + done, noise_bytes + noise_cursor, (size_t)run);
        done += run;
        noise_cursor += run;
        if (noise_cursor >= NOISE_TABLE_SIZE) noise_cursor = 0;
    }
}
