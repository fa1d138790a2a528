// What the windowed and the full-screen presenter share over DirectDraw: the state,
// loading the library, the window class, the row copy, the message pump, the
// lock-and-copy step and the release order.
#pragma once
#include <windows.h>
#include <ddraw.h>

#include <cstdint>

#include "platform/win32/library.h"

struct PresenterState {
    HWND window_handle;
    int32_t frame_width;   // picture width in pixels
    int32_t frame_height;  // picture height in pixels
    WNDCLASSA window_class;
    PlatformLibrary* ddraw_module;  // ddraw.dll, loaded at run time
    IDirectDraw* ddraw;
    IDirectDrawSurface* primary_surface;
    IDirectDrawSurface* offscreen_surface;  // windowed only: the picture before the stretch
    IDirectDrawClipper* clipper;            // windowed only: keeps blits inside the window
    IDirectDrawSurface* lock_surface;       // the surface each frame is copied into
    WPARAM app_active;                      // full screen only: last WM_ACTIVATEAPP's wParam
    int32_t pixel_scale;  // offscreen surface: each picture pixel as a square of this side (0 taken as 1)
};

extern PresenterState presenter;

// Loads ddraw.dll and creates the DirectDraw object of the default display driver.
// Returns 1, or 0 on the first failure (what exists stays for presenter_release).
int presenter_load_ddraw();
// Registers a window class named after the title with the given style, cursor and
// window procedure; a failure shows later, when the window cannot be created.
void presenter_register_class(const char* title, UINT style, HCURSOR cursor, WNDPROC procedure);
// 1 when the surface holds 32-bit pixels 0x00RRGGBB, the layout of a frame's words.
int surface_is_xrgb32(IDirectDrawSurface* surface);
// Creates offscreen_surface, the picture's size times pixel_scale, in the display's own pixel
// format. Returns 1, or 0 when it cannot be made or does not hold the frame's words
// (a display in another colour depth would need a conversion on every frame).
int presenter_create_offscreen();
// Copies count 32-bit words in ascending order; nothing when count <= 0.
void copy_row(const uint32_t* source, uint32_t* destination, int32_t count);
// Takes every pending message of the presenter's window and dispatches it; the
// window procedure may end the process from here.
void presenter_pump_messages();
// What both window procedures do with a close request or a key: Escape or WM_CLOSE
// release the display and end the process with status 0; other keys are swallowed.
// Returns 1 when the message was one of these, 0 when the caller must handle it.
int presenter_exit_or_key(UINT message, WPARAM wparam);
// Locks lock_surface, copies the frame row by row honouring the surface's pitch and
// never past its rows or row length, unlocks. Returns 0 when the lock fails. With a
// pixel_scale above 1 every pixel becomes a square of that side: enlarging by a whole
// factor here keeps the pixels sharp, where a stretching blit may filter them.
int presenter_upload(const uint32_t* frame);
// Releases the surfaces, the clipper, the DirectDraw object (restoring the display
// mode and the normal cooperative level first) and the library, each only if it
// exists, and forgets them.
void presenter_release();
