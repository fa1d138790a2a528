// Index canvas to 32-bit pixels where the vector path does not exist (builds for
// other than x86): always the plain loop.
#include "effects/canvas.h"

int palette_to_truecolor_is_vectorised() { return 0; }

void palette_to_truecolor(const uint8_t* source, const Palette* palette, uint32_t* destination) {
    palette_to_truecolor_plain(source, palette, destination);
}
