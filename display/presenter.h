// The display: a window or the full screen showing 32-bit frames. One source per
// variant implements these three operations.
#pragma once
#include <cstdint>

// Opens the display with the title and a picture of width x height pixels.
// Returns 1, or 0 when no display can be opened.
int presenter_open(const char* title, int32_t width, int32_t height);
// Processes pending window events (Escape or a close request end the process with
// status 0 from here), shows the frame (width x height words 0x00RRGGBB), then pauses
// 1 ms. Returns 1 when the frame was handed to the display, 0 when that failed.
int presenter_present(const uint32_t* frame);
// Releases whatever exists; safe to call twice and after a failed open.
void presenter_close();
