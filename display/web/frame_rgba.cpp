/*
 * Turns 0x00RRGGBB words into canvas bytes, four per pixel, with alpha always 255.
 */
#include "display/web/frame_rgba.h"

void frame_to_rgba(const uint32_t* frame, uint8_t* rgba, int32_t count) {
    for (int32_t i = 0; i < count; i++, rgba += 4) {
        uint32_t p = frame[i];
        rgba[0] = (uint8_t)(p >> 16);
        rgba[1] = (uint8_t)(p >> 8);
        rgba[2] = (uint8_t)p;
        rgba[3] = 255;
    }
}
