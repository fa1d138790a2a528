#include "effects/rings.h"

#include <cmath>

#include "effects/canvas.h"

float ring_phase;

// The table byte for one pixel, given its radius and the two angular terms.
static uint8_t ring_byte(int32_t dx, int32_t dy, double s, double c) {
    double r = std::sqrt((double)(dx * dx + dy * dy));
    double v = r + (c + s);
    return (uint8_t)(int32_t)v;
}

void build_ring_table() {
    // Rows 200 - d and 200 + d share atan2 up to its sign: the cosine term is the same
    // and the sine term flips, so each (|dy|, dx) pays for its trigonometry once.
    for (int32_t ady = 0; ady <= 200; ady++) {
        for (int32_t x = 0; x < RING_TABLE_WIDTH; x++) {
            int32_t dx = x - 320;
            double a = std::atan2((double)ady, (double)dx);
            double s = std::sin(15 * a) * 12.17535314687799;
            double c = std::cos(18 * a) * 40.5845104895933;
            if (ady < 200) ring_table[(200 + ady) * RING_TABLE_WIDTH + x] = ring_byte(dx, ady, s, c);
            if (ady > 0) ring_table[(200 - ady) * RING_TABLE_WIDTH + x] = ring_byte(dx, -ady, -s, c);
        }
    }
    ring_phase = 0.0f;
}

void ring_window_offsets(float p, int32_t offsets[3]) {
    static const float k[3][4] = {
        {1.1f, 1.5f, 0.8f, 1.1f},
        {0.9f, 4.2f, 0.7f, 6.9f},
        {0.9f, 3.1f, 1.1f, 1.2f},
    };
    for (int w = 0; w < 3; w++) {
        float x = (float)(std::sin((double)(k[w][0] * p + k[w][1])) * 120.0f + 160.0f);
        float y = (float)(std::cos((double)(k[w][2] * p + k[w][3])) * 90.0f + 100.0f);
        offsets[w] = (int32_t)y * RING_TABLE_WIDTH + (int32_t)x;
    }
}

void draw_rings(float time_s) {
    int32_t offsets[3];
    ring_window_offsets(ring_phase, offsets);
    const uint8_t* a = ring_table + offsets[0];
    const uint8_t* b = ring_table + offsets[1];
    const uint8_t* c = ring_table + offsets[2];
    uint8_t* out = canvas;
    for (int32_t y = 0; y < CANVAS_HEIGHT; y++) {
        for (int32_t x = 0; x < CANVAS_WIDTH; x++) out[x] ^= (uint8_t)(a[x] + b[x]) ^ c[x];
        a += RING_TABLE_WIDTH;
        b += RING_TABLE_WIDTH;
        c += RING_TABLE_WIDTH;
        out += CANVAS_WIDTH;
    }
    ring_phase = time_s * 3.0f;
}
