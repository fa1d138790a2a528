// What the windowed and the full-screen presenter share over SDL: the state, the
// row copy, the event processing, the lock-and-copy step and the release order.
#pragma once
#include <SDL.h>

#include <cstdint>

struct PresenterState {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;  // frame_width x frame_height, the surface each frame is copied into
    int32_t frame_width;
    int32_t frame_height;
    uint8_t video_started;
    uint8_t active;        // the window has input focus
};

extern PresenterState presenter;

// Starts SDL's video and creates the window (SDL window flags as given), a renderer
// paced by the display's refresh where it offers that, and a streaming texture.
// Returns 1, or 0 on the first failure (what exists stays for presenter_release).
int presenter_create(const char* title, int32_t width, int32_t height, uint32_t window_flags);
// Copies count 32-bit words in ascending order; nothing when count <= 0.
void copy_row(const uint32_t* source, uint32_t* destination, int32_t count);
// Processes every pending event; Escape or a close request release the display and
// end the process with status 0.
void presenter_pump_events();
// Locks the texture, copies the frame row by row honouring its pitch, unlocks.
// Returns 0 when the lock fails.
int presenter_upload(const uint32_t* frame);
// Releases texture, renderer, window and SDL's video, each only if it exists.
void presenter_release();
