#include "effects/canvas.h"

#include <cstdlib>
#include <cstring>

uint8_t* canvas;
uint8_t* previous_frame;
uint8_t* ring_table;
uint8_t* font_sheet;
Palette* current_palette;
Palette* saved_palette;
Palette* inverted_palette;
TrueColorFrame frame_pixels;

// Allocates once; a later call only clears what the first one made.
static void* allocate(void* existing, size_t size, bool clear) {
    void* buffer = existing ? existing : std::malloc(size);
    if (buffer && clear) std::memset(buffer, 0, size);
    return buffer;
}

int alloc_buffers() {
    canvas = (uint8_t*)allocate(canvas, CANVAS_SIZE, true);
    previous_frame = (uint8_t*)allocate(previous_frame, CANVAS_SIZE, true);
    ring_table = (uint8_t*)allocate(ring_table, RING_TABLE_SIZE, true);
    font_sheet = (uint8_t*)allocate(font_sheet, CANVAS_SIZE, true);
    current_palette = (Palette*)allocate(current_palette, sizeof(Palette), false);
    saved_palette = (Palette*)allocate(saved_palette, sizeof(Palette), false);
    inverted_palette = (Palette*)allocate(inverted_palette, sizeof(Palette), false);
    return canvas && previous_frame && ring_table && font_sheet && current_palette && saved_palette &&
           inverted_palette;
}

int in_canvas(int32_t x, int32_t y) { return x >= 0 && x < CANVAS_WIDTH && y >= 0 && y < CANVAS_HEIGHT; }

void blur_with(uint8_t* target, const uint8_t* partner) {
    // (a + b) >> 1 without widening: the common bits plus half the differing ones.
    // Written on bytes so the compiler turns it into plain vector logic.
    for (int32_t i = 0; i < CANVAS_SIZE; i++) {
        uint8_t a = target[i], b = partner[i];
        target[i] = (uint8_t)((a & b) + ((a ^ b) >> 1));
    }
}
