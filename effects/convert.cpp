// Index canvas to 32-bit pixels: one palette read per pixel. The reference for the
// vector path.
#include "effects/canvas.h"

void palette_to_truecolor_plain(const uint8_t* source, const Palette* palette, uint32_t* destination) {
    uint32_t lookup[256];
    for (int i = 0; i < 256; i++) {
        const PaletteEntry& e = palette->entries[i];
        lookup[i] = ((uint32_t)e.red << 16) | ((uint32_t)e.green << 8) | e.blue;
    }
    for (int32_t i = 0; i < CANVAS_SIZE; i++) destination[i] = lookup[source[i]];
}
