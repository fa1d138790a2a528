// The full-screen presenter: the display taken in exclusive mode and switched to
// width x height at 32 bits per pixel. Each frame goes into the back buffer of a flip
// chain, which is then flipped. Frames are drawn only while the program is the
// active one; the cursor is hidden over the window.
//
// Most displays of today offer no mode that small. Where the mode or its flip chain
// cannot be had, the display stays in its own mode (still exclusive) and each frame
// goes into an offscreen surface, enlarged by the largest whole factor that fits the
// screen, which is blitted into the middle of the back buffer, black around it, and
// flipped.
#include "display/ddraw/common_ddraw.h"
#include "display/presenter.h"
#include "platform/platform.h"

static IDirectDrawSurface* back_buffer;  // the flip chain's back buffer, with a reference of its own
static RECT picture_area;                // where the scaled picture lands on the back buffer
static bool letterboxed;                 // the display's own mode: the picture scaled, framed in black

static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (presenter_exit_or_key(message, wparam)) return 0;
    if (message == WM_ACTIVATEAPP) {
        presenter.app_active = wparam;
        return 0;
    }
    if (message == WM_SETCURSOR) {
        SetCursor(nullptr);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// The primary surface with a flip chain: two back buffers, else one. A primary
// without back buffers is the last resort; it has nothing to flip to, so the
// back-buffer query that follows fails on it.
static int create_flip_chain() {
    static const DWORD back_buffers[] = {2, 1};
    for (DWORD count : back_buffers) {
        DDSURFACEDESC chain = {};
        chain.dwSize = sizeof chain;
        chain.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        chain.dwBackBufferCount = count;
        chain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VIDEOMEMORY;
        if (presenter.ddraw->CreateSurface(&chain, &presenter.primary_surface, nullptr) == DD_OK) return 1;
    }
    DDSURFACEDESC plain = {};
    plain.dwSize = sizeof plain;
    plain.dwFlags = DDSD_CAPS;
    plain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
    return presenter.ddraw->CreateSurface(&plain, &presenter.primary_surface, nullptr) == DD_OK;
}

// The flip chain in the current mode and its back buffer, which must take the
// frame's words as they are.
static int open_flip_chain() {
    if (!create_flip_chain()) return 0;
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    if (presenter.primary_surface->GetAttachedSurface(&caps, &back_buffer) != DD_OK) return 0;
    return surface_is_xrgb32(back_buffer);
}

// Releases the flip chain of a failed try, back buffer first.
static void drop_flip_chain() {
    if (back_buffer) back_buffer->Release();
    back_buffer = nullptr;
    if (presenter.primary_surface) presenter.primary_surface->Release();
    presenter.primary_surface = nullptr;
}

// The picture's own mode: frames go straight into the back buffer.
static int open_frame_mode() {
    if (presenter.ddraw->SetDisplayMode(presenter.frame_width, presenter.frame_height, 32) != DD_OK) return 0;
    if (!open_flip_chain()) return 0;
    presenter.lock_surface = back_buffer;
    return 1;
}

// The display's own mode: frames go into the offscreen surface, enlarged by the
// largest whole factor that fits the screen, and are blitted to the screen's centre.
static int open_letterbox() {
    // The picture's mode may have been set before its flip chain failed.
    presenter.ddraw->RestoreDisplayMode();
    if (!open_flip_chain()) return 0;
    DDSURFACEDESC screen = {};
    screen.dwSize = sizeof screen;
    if (presenter.primary_surface->GetSurfaceDesc(&screen) != DD_OK) return 0;
    int32_t scale_x = (int32_t)(screen.dwWidth / (DWORD)presenter.frame_width);
    int32_t scale_y = (int32_t)(screen.dwHeight / (DWORD)presenter.frame_height);
    int32_t scale = scale_x < scale_y ? scale_x : scale_y;
    if (scale < 1) return 0;
    // The upload enlarges the picture, sharp; the blit only places it.
    presenter.pixel_scale = scale;
    if (!presenter_create_offscreen()) return 0;
    picture_area.left = ((int32_t)screen.dwWidth - presenter.frame_width * scale) / 2;
    picture_area.top = ((int32_t)screen.dwHeight - presenter.frame_height * scale) / 2;
    picture_area.right = picture_area.left + presenter.frame_width * scale;
    picture_area.bottom = picture_area.top + presenter.frame_height * scale;
    presenter.lock_surface = presenter.offscreen_surface;
    letterboxed = true;
    // Without a mode switch nothing brings the window up: it is shown and activated
    // here, and drawing starts once the activation is reported.
    ShowWindow(presenter.window_handle, SW_SHOWNORMAL);
    return 1;
}

static int open_display(const char* title, int32_t width, int32_t height) {
    presenter.frame_width = width;
    presenter.frame_height = height;
    if (!presenter_load_ddraw()) return 0;
    presenter_register_class(title, 0, nullptr, window_proc);
    presenter.window_handle =
        CreateWindowExA(0, title, title, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (presenter.ddraw->SetCooperativeLevel(presenter.window_handle, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE) != DD_OK)
        return 0;
    if (open_frame_mode()) return 1;
    drop_flip_chain();
    return open_letterbox();
}

int presenter_open(const char* title, int32_t width, int32_t height) {
    if (open_display(title, width, height)) return 1;
    // The program ends next: put the display mode back and leave nothing behind.
    presenter_close();
    return 0;
}

// The enlarged picture into the back buffer, the rest of it black.
static void letterbox_to_back_buffer() {
    DDBLTFX black = {};
    black.dwSize = sizeof black;
    back_buffer->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &black);
    back_buffer->Blt(&picture_area, presenter.offscreen_surface, nullptr, DDBLT_WAIT, nullptr);
}

int presenter_present(const uint32_t* frame) {
    presenter_pump_messages();
    if (presenter.app_active) {
        // Restoring the primary restores its whole flip chain.
        presenter.primary_surface->Restore();
        if (letterboxed) presenter.offscreen_surface->Restore();
        if (!presenter_upload(frame)) return 0;
        if (letterboxed) letterbox_to_back_buffer();
        presenter.primary_surface->Flip(nullptr, DDFLIP_WAIT);
    }
    platform_sleep_ms(1);
    return 1;
}

void presenter_close() {
    if (back_buffer) back_buffer->Release();
    back_buffer = nullptr;
    presenter_release();
}
