#include "driver/palette.h"

#include "effects/canvas.h"

int32_t fade_level;
uint8_t fade_latch;

struct PaletteSegment {
    int32_t last_entry;
    double red, green, blue;  // per-entry steps; blue_fixed ends a segment with blue = 255
    bool blue_fixed;
};

static const PaletteSegment segments[] = {
    {47, 1.042, 1.042, 1.042, false},   // black to grey
    {79, 2.9, 1.702, 1.315, false},     // grey to copper
    {143, 1.761, 1.825, -0.349, false}, // copper to gold
    {191, -5.3, -1.4, 3.85, false},     // gold to blue
    {255, 3.9, 1.5, 0.0, true},         // blue to pale blue-white
};

void build_palettes() {
    // Float accumulators, each step summed in double and rounded back: the single
    // precision error that builds up is part of the colours.
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    const PaletteSegment* segment = segments;
    for (int32_t i = 0; i < 256; i++) {
        if (i > segment->last_entry) segment++;
        current_palette->entries[i] = {(uint8_t)(int32_t)red, (uint8_t)(int32_t)green, (uint8_t)(int32_t)blue};
        red = (float)(red + segment->red);
        green = (float)(green + segment->green);
        blue = segment->blue_fixed ? 255.0f : (float)(blue + segment->blue);
    }
    for (int32_t i = 0; i < 256; i++) {
        const PaletteEntry& e = current_palette->entries[i];
        saved_palette->entries[i] = e;
        inverted_palette->entries[i] = {(uint8_t)(255 - e.red), (uint8_t)(255 - e.green), (uint8_t)(255 - e.blue)};
    }
}

static uint8_t fold(uint8_t saved, uint8_t inverted, int32_t level) {
    int32_t dark = saved - level;
    if (dark < 0) dark = 0;
    int32_t light = inverted + level - 255;
    if (light < 0) light = 0;
    if (light > 255) light = 255;
    return (uint8_t)(dark + light);
}

void apply_palette_fade(int32_t order, int32_t row) {
    int32_t multiplier = (order == 7 || order == 8) ? 2 : 4;
    if (!fade_latch) fade_level = row * multiplier;
    if (fade_level > 255) {
        fade_level = 255;
        fade_latch = 1;
    }
    if (order == 14 || order == 15 || order >= 17) fade_level = 0;
    for (int32_t i = 0; i < 256; i++) {
        const PaletteEntry& s = saved_palette->entries[i];
        const PaletteEntry& v = inverted_palette->entries[i];
        current_palette->entries[i] = {fold(s.red, v.red, fade_level), fold(s.green, v.green, fade_level),
                                       fold(s.blue, v.blue, fade_level)};
    }
}
