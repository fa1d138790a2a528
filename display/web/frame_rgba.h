// The frame as the page's canvas takes it.
#pragma once
#include <cstdint>

// Writes count pixels 0x00RRGGBB as bytes red, green, blue, 255 (opaque).
void frame_to_rgba(const uint32_t* frame, uint8_t* rgba, int32_t count);
